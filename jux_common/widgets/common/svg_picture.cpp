/*
 * Loads an SVG source either as inline document text or from KitAssets' resource path, then
 * renders it aspect-fitted and centred into a device-pixel image, optionally tinted. SvgWidget
 * keeps the last rendering in cache_. It renders again only after the source or tint changes,
 * which clears the cache, or when the device pixel ratio differs.
 */
#include "jux_common/widgets/common/svg_picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "jux_common/classes/ui/kit_assets.h"

namespace {

bool isDocumentText(const QString& source) {
    // Leading whitespace is trimmed first, so indented document text is still taken as a document.
    return source.trimmed().startsWith('<');
}

void load(QSvgRenderer& renderer, const QString& source) {
    if (isDocumentText(source)) {
        renderer.load(source.toUtf8());
    } else {
        KitAssets::ensureLoaded();
        renderer.load(KitAssets::resourcePath(source));
    }
}

}  // namespace

namespace SvgPicture {

QPixmap render(const QString& source, QSize logicalSize, qreal dpr, std::optional<QColor> tint) {
    // Logical size times the ratio; for example, 32 x 32 at ratio 1.5 gives a 48 x 48 device
    // image.
    const QSize device = (QSizeF(logicalSize) * dpr).toSize();
    // Kept at least 1 x 1 so that a zero size still yields a usable image and pixmap.
    QImage image(device.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer;
    load(renderer, source);
    if (renderer.isValid()) {
        QSizeF picture = renderer.defaultSize();
        // The natural size is tried in order: the document's default size, then its viewBox, then
        // the whole device area.
        if (picture.isEmpty()) picture = renderer.viewBoxF().size();
        if (picture.isEmpty()) picture = QSizeF(device);
        const QSizeF fitted = picture.scaled(QSizeF(device), Qt::KeepAspectRatio);
        const QRectF target((device.width() - fitted.width()) / 2,
                            (device.height() - fitted.height()) / 2, fitted.width(),
                            fitted.height());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, target);
        if (tint) {
            // SourceIn keeps the coverage already drawn and replaces its colour, so transparent
            // pixels stay transparent.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), *tint);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // With the ratio set, the pixmap is drawn at its logical size on high-density screens.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

bool isValid(const QString& source) {
    QSvgRenderer renderer;
    load(renderer, source);
    return renderer.isValid();
}

}  // namespace SvgPicture

SvgWidget::SvgWidget(const QString& source, QSize size, std::optional<QColor> tint, QWidget* parent)
    : QWidget(parent), source_(source), size_(size), tint_(tint) {
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SvgWidget::setSource(const QString& source) {
    source_ = source;
    cache_ = {};
    update();
}

void SvgWidget::setTint(std::optional<QColor> tint) {
    tint_ = tint;
    cache_ = {};
    update();
}

void SvgWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal dpr = painter.device()->devicePixelRatioF();
    // A null cache means the source or tint changed. qFuzzyCompare avoids rendering again for tiny
    // floating differences in the ratio.
    if (cache_.isNull() || !qFuzzyCompare(cache_.devicePixelRatio(), dpr)) {
        cache_ = SvgPicture::render(source_, size_, dpr, tint_);
    }
    painter.drawPixmap(0, 0, cache_);
}

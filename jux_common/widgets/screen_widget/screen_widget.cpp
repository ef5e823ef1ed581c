/*
 * Frames a whole screen. A top bar panel holds the back button, the title and any added action
 * buttons; below it come the body between two gaps, then the optional bottom bar. paintEvent fills
 * the base colour, tiles the tinted SVG pattern and lays a vertical gradient over both. The back
 * button shows only when the navigator holds a page below this screen's page. This is checked on
 * every show, and after the first show with a navigator, on each stackChanged.
 */
#include "jux_common/widgets/screen_widget/screen_widget.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "jux_common/classes/ui/kit_assets.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/widgets/common/panel_painter.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"

namespace {

// The top bar: its own panel, drawn with rounded lower corners.
class TopBar : public QWidget {
  public:
    // The Fixed vertical policy keeps the bar at the height its row layout asks for, while it
    // stretches across.
    explicit TopBar(const ScreenWidgetThemeData& st) : st_(st) {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The upper edge lies beyond the window's top, so only the sides and the rounded lower
        // edge of the outline show.
        PanelPainter::paint(painter, QRectF(rect()).adjusted(0, -1, 0, 0), st_.topBarRadius,
                            st_.topBarColor, st_.topBarBorder, 1, RoundedCorners::bottom);
    }

  private:
    const ScreenWidgetThemeData& st_;
};

}  // namespace

ScreenWidget::ScreenWidget(QWidget* title, QWidget* body, QWidget* bottomBar,
                           const QString& pattern, QSize tileSize, const ScreenWidgetThemeData& st,
                           QWidget* parent)
    : QWidget(parent),
      st_(st),
      title_(title),
      body_(body),
      bottomBar_(bottomBar),
      pattern_(pattern),
      tileSize_(tileSize) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The bar's row has 4 pixels of margin at the sides and none above or below.
    topBar_ = new TopBar(st_);
    topBarRow_ = new QHBoxLayout(topBar_);
    topBarRow_->setContentsMargins(4, 0, 4, 0);
    topBarRow_->setSpacing(0);
    back_ = new IconButtonWidget(QStringLiteral("assets/icons/back.svg"), st_.iconSize,
                                 st_.leadingIconColor, [this] {
                                     if (Navigator* navigator = Navigator::of(this)) {
                                         navigator->maybePop();
                                     }
                                 });
    back_->setToolTip(tr("Back"));
    // The button stays hidden until updateBackButton runs on the first show.
    back_->hide();
    topBarRow_->addWidget(back_, 0, Qt::AlignVCenter);
    // The title takes stretch 1, so actions added later sit at the right end. Without a title they
    // follow the back button directly.
    if (title_) topBarRow_->addWidget(title_, 1);
    column->addWidget(topBar_);

    // The body gap goes above and below the body. Without a body, a stretch keeps the bottom bar
    // at the bottom.
    column->addSpacing(st_.bodyGap);
    if (body_) {
        column->addWidget(body_, 1);
    } else {
        column->addStretch(1);
    }
    column->addSpacing(st_.bodyGap);
    if (bottomBar_) column->addWidget(bottomBar_);
}

IconButtonWidget* ScreenWidget::addAction(const QString& svg, const QString& toolTip,
                                          std::function<void()> onPressed) {
    auto* button =
        new IconButtonWidget(svg, st_.iconSize, st_.actionIconColor, std::move(onPressed));
    button->setToolTip(toolTip);
    // Actions are added after the title, so they appear left to right in the order addAction is
    // called.
    topBarRow_->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

void ScreenWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateBackButton();
    if (Navigator* navigator = Navigator::of(this)) {
        // UniqueConnection keeps repeated shows from connecting the slot more than once.
        connect(navigator, &Navigator::stackChanged, this, &ScreenWidget::updateBackButton,
                Qt::UniqueConnection);
    }
}

void ScreenWidget::updateBackButton() {
    const Navigator* navigator = Navigator::of(this);
    bool below = false;
    if (navigator) {
        // The page is the navigator's direct child that holds this screen.
        const QWidget* page = this;
        // The walk stops at the navigator's direct child. Without a navigator ancestor it would
        // stop at the top-level widget, but that case is guarded by the check above.
        while (page->parentWidget() && page->parentWidget() != navigator) {
            page = page->parentWidget();
        }
        below = navigator->hasPageBelow(page);
    }
    back_->setVisible(below);
}

QPixmap ScreenWidget::patternTile(qreal dpr) const {
    // The cached tile is reused while the device pixel ratio matches, which is the only key
    // checked.
    if (!tileCache_.isNull() && qFuzzyCompare(tileCache_.devicePixelRatio(), dpr)) {
        return tileCache_;
    }
    // For example, a 64 x 64 tile at a ratio of 1.5 is drawn as 96 x 96 device pixels.
    const QSize device = (QSizeF(tileSize_) * dpr).toSize();
    QImage tile(device, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer renderer(KitAssets::resourcePath(pattern_));
    // An invalid or missing pattern leaves the tile transparent, and the fill below then makes it
    // plain tint.
    if (renderer.isValid()) renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    // Destination-atop with the tint: the result has the tint's alpha everywhere, the picture's
    // colour where the picture is drawn and the tint's colour where it is transparent.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationAtop);
    painter.fillRect(tile.rect(), st_.patternTint);
    painter.end();
    tileCache_ = QPixmap::fromImage(std::move(tile));
    // Setting the ratio makes drawTiledPixmap repeat the tile at its logical tileSize.
    tileCache_.setDevicePixelRatio(dpr);
    return tileCache_;
}

void ScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), st_.baseColor);
    painter.drawTiledPixmap(rect(), patternTile(painter.device()->devicePixelRatioF()));
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, st_.gradientTop);
    // The gradient runs from the top colour to the bottom colour over the first 80% of the height,
    // then stays flat.
    gradient.setColorAt(0.8, st_.gradientBottom);
    gradient.setColorAt(1, st_.gradientBottom);
    painter.fillRect(rect(), gradient);
}

/*
 * Builds the bottom navigation bar. Each BottomBarItemWidget is a button that stacks, from the top
 * gap down, an optional SVG icon, an optional plain icon and a one-line label. BottomBarWidget
 * lays the items in one row with equal stretch over a panel rounded at the top. An item is enabled
 * exactly when it has an action, and setOnPressed keeps its enabled state, cursor and painting in
 * step with that. picturesHeight is shared by sizeHint, labelRect and paintEvent, so the label
 * always starts below the icons.
 */
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include "jux_common/widgets/common/panel_painter.h"
#include "jux_common/widgets/common/svg_picture.h"

BottomBarItemWidget::BottomBarItemWidget(const QString& label, std::optional<QString> svgIcon,
                                         std::optional<QIcon> icon, std::function<void()> onPressed,
                                         const BottomBarWidgetThemeData& st, QWidget* parent)
    : QAbstractButton(parent), st_(st), svgIcon_(std::move(svgIcon)), icon_(std::move(icon)) {
    setText(label);
    setFont(st_.labelStyle.font());
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The handler reads onPressed_ at click time, so a later setOnPressed takes effect without
    // reconnecting.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!onPressed_) return;
        auto action = onPressed_;  // the action may close the screen holding this item
        action();
    });
    setOnPressed(std::move(onPressed));
}

void BottomBarItemWidget::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    // An item without an action is disabled, so Qt neither delivers its clicks nor emits clicked.
    setEnabled(static_cast<bool>(onPressed_));
    setCursor(onPressed_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

int BottomBarItemWidget::picturesHeight() const {
    // Both pictures may be present and they stack: with iconSize 24 they take 48 pixels.
    return (svgIcon_ ? st_.iconSize : 0) + (icon_ ? st_.iconSize : 0);
}

QSize BottomBarItemWidget::sizeHint() const {
    const QFontMetrics metrics(font());
    // The hint asks for the label's full width, but the bar's layout still gives every item an
    // equal share by stretch.
    return QSize(metrics.horizontalAdvance(text()) + 16,
                 st_.topGap + picturesHeight() + metrics.height());
}

QRectF BottomBarItemWidget::labelRect() const {
    const qreal top = st_.topGap + picturesHeight();
    return QRectF(0, top, width(), height() - top);
}

void BottomBarItemWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled item is drawn at half opacity, icons and label alike.
    if (!isEnabled()) painter.setOpacity(0.5);
    if (isEnabled() && (underMouse() || isDown())) {
        painter.fillRect(rect(), QColor(255, 255, 255, isDown() ? 36 : 18));
    }
    if (hasFocus()) {
        painter.setPen(QPen(Constants::darkTitleColor, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 6, 6);
    }
    const qreal dpr = painter.device()->devicePixelRatioF();
    int y = st_.topGap;
    // Icons are centred across the item: for a width of 100 and an iconSize of 24, x is 38.
    const int x = (width() - st_.iconSize) / 2;
    if (svgIcon_) {
        painter.drawPixmap(
            x, y,
            SvgPicture::render(*svgIcon_, QSize(st_.iconSize, st_.iconSize), dpr, st_.iconColor));
        y += st_.iconSize;
    }
    if (icon_) {
        // The pixmap is requested at the device pixel ratio, so the icon stays sharp on
        // high-density screens.
        QPixmap pixmap = icon_->pixmap(QSize(st_.iconSize, st_.iconSize), dpr);
        QPainter tint(&pixmap);
        // SourceIn keeps the icon's alpha and replaces every colour with iconColor, so any icon is
        // recoloured to the one tint.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pixmap.rect(), st_.iconColor);
        tint.end();
        painter.drawPixmap(x, y, pixmap);
        y += st_.iconSize;
    }
    painter.setFont(font());
    painter.setPen(st_.labelStyle.color);
    // One line: a label too long for its share is shortened with an ellipsis.
    const QRectF label = labelRect().adjusted(4, 0, -4, 0);
    painter.drawText(
        label, Qt::AlignCenter,
        fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(label.width())));
}

void BottomBarItemWidget::keyPressEvent(QKeyEvent* event) {
    // Space is left to QAbstractButton's own handling; Return and Enter get the same click with
    // its pressed look.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

BottomBarWidget::BottomBarWidget(const QList<BottomBarItemWidget*>& items,
                                 const BottomBarWidgetThemeData& st, QWidget* parent)
    : QWidget(parent), st_(st), items_(items) {
    setFixedHeight(st_.height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // One pixel for the outline; the items have no inner margin of their own.
    row->setContentsMargins(1, 1, 1, 0);
    row->setSpacing(0);
    // Stretch 1 on every item gives each one an equal share of the bar's width.
    for (BottomBarItemWidget* item : items_) row->addWidget(item, 1);
}

void BottomBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The outline runs round the rounded top; its lower edge lies below the window's edge.
    PanelPainter::paint(painter, QRectF(rect()).adjusted(0, 0, 0, 1), st_.radius, st_.background,
                        st_.border, 1, RoundedCorners::top);
}

/*
 * Paints one tinted SVG icon centred in a square button that is 16 pixels larger than the icon. A
 * translucent circle in the icon's colour shows behind it while the button is hovered, focused or
 * pressed. The enter and leave handlers keep the hover flag. Enter and Return are turned into an
 * animated click, so they fire clicked just as Space does.
 */
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"

#include <QKeyEvent>
#include <QPainter>

#include "jux_common/widgets/common/svg_picture.h"

IconButtonWidget::IconButtonWidget(const QString& svg, int iconSize, const QColor& color,
                                   std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), svg_(svg), iconSize_(iconSize), color_(color) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The size is fixed from sizeHint, so a 24-pixel icon always gives a 40 x 40 button.
    setFixedSize(sizeHint());
    // A null callback connects nothing. Otherwise the callback runs on clicked.
    if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed] { onPressed(); });
}

QSize IconButtonWidget::sizeHint() const {
    return QSize(iconSize_ + 16, iconSize_ + 16);
}

void IconButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered_ || isDown() || hasFocus()) {
        QColor overlay = color_;
        // Pressed wins over focused, and focused over hovered, giving alpha 0.24, 0.18 and 0.12.
        overlay.setAlphaF(isDown() ? 0.24f : hasFocus() ? 0.18f : 0.12f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(overlay);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const QPixmap icon = SvgPicture::render(svg_, QSize(iconSize_, iconSize_),
                                            painter.device()->devicePixelRatioF(), color_);
    painter.drawPixmap((width() - iconSize_) / 2, (height() - iconSize_) / 2, icon);
}

void IconButtonWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void IconButtonWidget::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButtonWidget::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

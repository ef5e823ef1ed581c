/*
 * Implements the raised button. The constructor connects the clicked signal once to the stored
 * press action, and setOnPressed both replaces that action and enables the button only when an
 * action is given. Painting stacks PanelPainter panels on the surface left after the shadow
 * margin: the shadow, the background, a hover or press overlay and a focus ring, and then the
 * centred text. Enter and leave events keep hovered_ up to date, and Return and Enter go through
 * animateClick, so they reach the press action through clicked just as a mouse press does.
 */
#include "jux_common/widgets/button_widget/button_widget.h"

#include <QKeyEvent>
#include <QPainter>

#include "jux_common/widgets/common/panel_painter.h"

namespace {
// Room for the shadow under the raised surface.
constexpr int kShadow = 2;
constexpr int kMinHeight = 40;
}  // namespace

ButtonWidget::ButtonWidget(const QString& text, ButtonType type, std::function<void()> onPressed,
                           const ButtonWidgetThemeData& st, QWidget* parent)
    : QAbstractButton(parent), st_(st), type_(type) {
    setText(text);
    setFont(st_.textStyle.font());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Connected only here, so later setOnPressed calls swap onPressed_ without reconnecting, and
    // an empty action is simply not called.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onPressed_) onPressed_();
    });
    // Goes through setOnPressed so that a button built without an action starts disabled.
    setOnPressed(std::move(onPressed));
}

void ButtonWidget::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    setEnabled(static_cast<bool>(onPressed_));
    update();
}

QColor ButtonWidget::backgroundColor() const {
    if (isDown()) return st_.background(type_);
    if (!isEnabled()) return st_.disabledBackground;
    return st_.background(type_);
}

QColor ButtonWidget::foregroundColor() const {
    if (isDown()) return st_.foreground(type_);
    if (!isEnabled()) return st_.disabledForeground;
    return st_.foreground(type_);
}

QSize ButtonWidget::sizeHint() const {
    const QFontMetrics metrics(font());
    // Text width plus padding and shadow on both sides and 16 spare pixels; for example, 60-pixel
    // text with padding 8 gives 60 + 16 + 4 + 16 = 96.
    const int w = metrics.horizontalAdvance(text()) + 2 * st_.padding + 2 * kShadow + 16;
    // At least 40 high before the 2-pixel shadow is added below; for example, a 20-pixel line with
    // padding 8 gives max(40, 36) + 2 = 42.
    const int h = std::max(kMinHeight, metrics.height() + 2 * st_.padding) + kShadow;
    return QSize(w, h);
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The surface leaves kShadow pixels free on the left, right and bottom for the shadow, and is
    // flush with the top edge.
    const QRectF surface = QRectF(rect()).adjusted(kShadow, 0, -kShadow, -kShadow);
    if (isEnabled()) {
        // A soft shadow below the surface: the button is raised.
        PanelPainter::paint(painter, surface.translated(0, 1.5), st_.radius, QColor(0, 0, 0, 70),
                            Qt::transparent);
    }
    PanelPainter::paint(painter, surface, st_.radius, backgroundColor(), Qt::transparent);
    const QColor foreground = foregroundColor();
    if (isEnabled() && (hovered_ || isDown())) {
        // The press feedback is an overlay of the text colour; the colours themselves stay those
        // of the type.
        PanelPainter::paint(painter, surface, st_.radius,
                            withOpacity(foreground, isDown() ? 0.16 : 0.08), Qt::transparent);
    }
    if (hasFocus() && isEnabled()) {
        // The focus ring is a 2-pixel outline in the text colour, drawn over the fill and any
        // overlay.
        PanelPainter::paint(painter, surface, st_.radius, Qt::transparent, foreground, 2);
    }
    painter.setFont(font());
    painter.setPen(foreground);
    painter.drawText(surface.adjusted(st_.padding, st_.padding, -st_.padding, -st_.padding),
                     Qt::AlignCenter, text());
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        // animateClick shows the pressed state briefly and emits clicked, which runs onPressed_
        // through the connection made in the constructor. Other keys, Space among them, go to the
        // base class.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ButtonWidget::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ButtonWidget::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

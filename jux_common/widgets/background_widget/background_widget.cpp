/*
 * Draws a rounded panel around one child and turns it into a tap target when an action is set. The
 * constructor lays out the child with the theme's padding and passes the action to setOnTap, which
 * also sets focusability and the cursor. Mouse, key and hover events update hovered_ and pressed_.
 * paintEvent then draws the panel, a light overlay for hover or press, and a focus ring, in that
 * order. The separators at the end are plain fixed-size boxes.
 */
#include "jux_common/widgets/background_widget/background_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "jux_common/widgets/common/panel_painter.h"

BackgroundWidget::BackgroundWidget(QWidget* child, std::optional<BackgroundWidgetThemeData> theme,
                                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), child_(child), theme_(theme.value_or(backgroundWidgetTheme())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(theme_.padding, theme_.padding, theme_.padding, theme_.padding);
    layout->setSpacing(0);
    // A null child is allowed and leaves the panel empty apart from its padding.
    if (child_) layout->addWidget(child_);
    setAttribute(Qt::WA_TranslucentBackground);
    setOnTap(std::move(onTap));
}

void BackgroundWidget::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    // Without an action the panel takes no focus, so keyboard navigation passes over it.
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BackgroundWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    PanelPainter::paint(painter, area, theme_.radius, theme_.color, theme_.border);
    if (onTap_ && (hovered_ || pressed_)) {
        // A press doubles the white overlay, from alpha 20 on hover to 40.
        PanelPainter::paint(painter, area, theme_.radius, QColor(255, 255, 255, pressed_ ? 40 : 20),
                            Qt::transparent);
    }
    if (onTap_ && hasFocus()) {
        PanelPainter::paint(painter, area, theme_.radius, Qt::transparent,
                            Constants::darkTitleColor, 2);
    }
}

void BackgroundWidget::mousePressEvent(QMouseEvent* event) {
    if (onTap_ && event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void BackgroundWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (onTap_ && pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        update();
        // Releasing outside the panel cancels the tap.
        if (rect().contains(event->position().toPoint())) {
            // The action may close the screen that holds this panel: copy it first.
            auto action = onTap_;
            action();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BackgroundWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (onTap_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        auto action = onTap_;
        action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BackgroundWidget::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void BackgroundWidget::leaveEvent(QEvent* event) {
    hovered_ = false;
    // Leaving also clears pressed_, so a press dragged out and back in does not fire on release.
    pressed_ = false;
    update();
    QWidget::leaveEvent(event);
}

QWidget* widthSeparator(int value) {
    auto* box = new QWidget;
    box->setFixedWidth(value);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    return box;
}

QWidget* heightSeparator(int value) {
    auto* box = new QWidget;
    box->setFixedHeight(value);
    box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return box;
}

// The index is ignored, so every gap between items is the same.
QWidget* separatorBuilder(int) {
    return heightSeparator(4);
}

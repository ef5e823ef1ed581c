/*
 * A progress ring that draws a track circle, an arc from the top running clockwise and a centred
 * text. The value moves from `from` to `to` over kAnimationMs; each animation step stores the new
 * value in shown_ and repaints. Both ends are clamped to 0..1.
 */
#include "app/screens/mains/synchronization_screen/progress_ring_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ProgressRingWidget::ProgressRingWidget(qreal from, qreal to, const QString& text,
                                       const SynchronizationScreenThemeData& st, QWidget* parent)
    : QWidget(parent),
      st_(st),
      shown_(std::clamp<qreal>(from, 0, 1)),
      target_(std::clamp<qreal>(to, 0, 1)),
      text_(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    animation_.setDuration(kAnimationMs);
    animation_.setStartValue(shown_);
    animation_.setEndValue(target_);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toReal();
        update();
    });
    // With equal ends there is nothing to animate, and the ring is drawn at its final value at
    // once.
    if (shown_ != target_) animation_.start();
}

void ProgressRingWidget::finishAnimation() {
    animation_.stop();
    shown_ = target_;
    update();
}

QSize ProgressRingWidget::sizeHint() const {
    const int side = qRound(2 * st_.radius);
    return QSize(side, side);
}

void ProgressRingWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path, so the path lies half a line width inside the radius and
    // the ring fits the 2 x radius size hint: radius 40 with line width 8 gives 36.
    const qreal ring = st_.radius - st_.lineWidth / 2;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre.x() - ring, centre.y() - ring, 2 * ring, 2 * ring);

    painter.setPen(QPen(st_.backgroundColor, st_.lineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    // At zero no arc is drawn; otherwise 90 x 16 starts it at the top and the negative span runs
    // clockwise, so 0.25 gives -1440, a quarter turn.
    if (shown_ > 0) {
        painter.setPen(QPen(st_.progressColor, st_.lineWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -qRound(shown_ * 360 * 16));
    }

    painter.setFont(st_.percentTextStyle.font());
    painter.setPen(st_.percentTextStyle.color);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

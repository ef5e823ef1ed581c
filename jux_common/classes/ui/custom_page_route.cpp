/*
 * Animates a picture of a page by scaling it about the host's centre, with a QVariantAnimation
 * whose value is the scale and which repaints on each change. The animation's end and finish()
 * both lead to complete(), which runs once, hides the overlay, schedules its deletion and calls
 * the callback.
 */
#include "jux_common/classes/ui/custom_page_route.h"

#include <QPainter>

CustomPageRoute::CustomPageRoute(QWidget* host, QPixmap picture, Direction direction,
                                 std::function<void()> onFinished)
    : QWidget(host),
      picture_(std::move(picture)),
      direction_(direction),
      onFinished_(std::move(onFinished)),
      scale_(direction == Direction::opening ? 0.0 : 1.0) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(host->rect());
    animation_.setDuration(kTransitionDurationMs);
    animation_.setEasingCurve(QEasingCurve::Linear);
    animation_.setStartValue(scale_);
    animation_.setEndValue(direction == Direction::opening ? 1.0 : 0.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scale_ = value.toReal();
        update();
    });
    connect(&animation_, &QVariantAnimation::finished, this, [this] { complete(); });
    raise();
    show();
    animation_.start();
}

void CustomPageRoute::setProgress(qreal progress) {
    animation_.pause();
    // Pausing keeps the animation from overwriting scale_; while closing, progress 0.25 gives
    // scale 0.75.
    progress = std::clamp<qreal>(progress, 0, 1);
    scale_ = direction_ == Direction::opening ? progress : 1 - progress;
    update();
}

void CustomPageRoute::finish() {
    if (done_) return;
    animation_.stop();
    scale_ = animation_.endValue().toReal();
    complete();
}

void CustomPageRoute::complete() {
    if (done_) return;
    done_ = true;
    hide();
    // The callback is moved out first so it runs once, and deleteLater defers deletion so the
    // object still exists while the callback runs.
    auto onFinished = std::move(onFinished_);
    deleteLater();
    if (onFinished) onFinished();
}

void CustomPageRoute::paintEvent(QPaintEvent*) {
    if (scale_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating to the centre, scaling, then translating back scales the picture about the
    // centre.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale_, scale_);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, picture_);
}

#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"

#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace {
// One cycle of the ring: the arc grows while it turns, then shrinks, as Material's ring does.
constexpr int kCycleMs = 1400;
}  // namespace

CustomProgressWidget::CustomProgressWidget(const QString& message,
                                           const CustomProgressWidgetThemeData& st, QWidget* parent)
    : QWidget(parent), st_(st), message_(message) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(kCycleMs);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPhase(value.toReal()); });
}

void CustomProgressWidget::setMessage(const QString& message) {
    message_ = message;
    update();
}

void CustomProgressWidget::setPhase(qreal phase) {
    phase_ = phase - std::floor(phase);
    update();
}

QRectF CustomProgressWidget::square() const {
    const qreal side = std::min(width(), height()) / 2.0;
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void CustomProgressWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = square();
    const qreal half = st_.strokeWidth / 2;
    const QRectF ring = box.adjusted(half, half, -half, -half);
    // Head and tail of the arc: the head leads in the first half of the cycle, the tail catches
    // up in the second; the whole ring turns once per cycle on top of that.
    const qreal t = phase_;
    const qreal grow = t < 0.5 ? t * 2 : 1.0;
    const qreal shrink = t < 0.5 ? 0.0 : (t - 0.5) * 2;
    const qreal ease = [](qreal x) { return x * x * (3 - 2 * x); }(grow);
    const qreal easeTail = [](qreal x) { return x * x * (3 - 2 * x); }(shrink);
    const qreal rotation = t * 360.0 + 90.0;
    const qreal head = rotation + 10 + ease * 260;
    const qreal tail = rotation + easeTail * 260;
    painter.setPen(QPen(st_.ringColor, st_.strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc counts counter-clockwise in 1/16 degrees; the ring runs clockwise.
    painter.drawArc(ring, static_cast<int>(-tail * 16), static_cast<int>(-(head - tail) * 16));

    painter.setFont(st_.textStyle.font());
    painter.setPen(st_.textStyle.color);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    const QRectF inner = ring.adjusted(half + 4, half + 4, -half - 4, -half - 4);
    painter.drawText(inner, message_, option);
}

void CustomProgressWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation_.start();
}

void CustomProgressWidget::hideEvent(QHideEvent* event) {
    animation_.stop();
    QWidget::hideEvent(event);
}

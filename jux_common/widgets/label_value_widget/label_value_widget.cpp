/*
 * Lays out and paints the label and its optional value by hand, without child widgets. sizeHint
 * measures both texts with the theme fonts. contentRect places a box of exactly that natural size
 * inside the padded widget by the alignment. labelRect and valueRect then place each text inside
 * that box, and paintEvent draws into them. Every rectangle is recomputed from the current size on
 * each call, so nothing is cached.
 */
#include "jux_common/widgets/label_value_widget/label_value_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

LabelValueWidget::LabelValueWidget(const QString& label, std::optional<QString> value,
                                   LabelValueStyle style, StyleAlignment alignment,
                                   const LabelValueWidgetThemeData& st, QWidget* parent)
    : QWidget(parent),
      st_(st),
      label_(label),
      value_(std::move(value)),
      style_(style),
      alignment_(alignment) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

Qt::Alignment LabelValueWidget::toQtAlignment(StyleAlignment alignment) {
    // The table is indexed by the enumerator's integer value. Its row order therefore has to match
    // StyleAlignment: the top row, the middle row, then the bottom row, each as left, centre and
    // right.
    static const Qt::Alignment map[] = {
        Qt::AlignTop | Qt::AlignLeft,
        Qt::AlignTop | Qt::AlignHCenter,
        Qt::AlignTop | Qt::AlignRight,
        Qt::AlignVCenter | Qt::AlignLeft,
        Qt::AlignCenter,
        Qt::AlignVCenter | Qt::AlignRight,
        Qt::AlignBottom | Qt::AlignLeft,
        Qt::AlignBottom | Qt::AlignHCenter,
        Qt::AlignBottom | Qt::AlignRight,
    };
    return map[static_cast<int>(alignment)];
}

QSizeF LabelValueWidget::labelSize() const {
    const QFontMetricsF metrics(st_.labelStyle.font());
    return {metrics.horizontalAdvance(label_), metrics.height()};
}

QSizeF LabelValueWidget::valueSize() const {
    // With no value the size is zero, and sizeHint then leaves out the spacing as well.
    if (!value_) return {0, 0};
    const QFontMetricsF metrics(st_.valueStyle.font());
    return {metrics.horizontalAdvance(*value_), metrics.height()};
}

QSize LabelValueWidget::sizeHint() const {
    const QSizeF label = labelSize();
    const QSizeF value = valueSize();
    QSizeF content;
    if (!value_) {
        content = label;
    } else if (style_ == LabelValueStyle::horizontal) {
        // For example, a label 40 wide, a value 30 wide and spacing 8 give 78, plus twice the
        // padding of 2, which makes 82.
        content = {label.width() + st_.spacing + value.width(),
                   std::max(label.height(), value.height())};
    } else {
        // A stacked pair has no gap between the label and the value.
        content = {std::max(label.width(), value.width()), label.height() + value.height()};
    }
    // Rounding up before adding the padding keeps fractional text widths from being clipped: 77.3
    // becomes 78.
    return QSize(static_cast<int>(std::ceil(content.width())) + 2 * st_.padding,
                 static_cast<int>(std::ceil(content.height())) + 2 * st_.padding);
}

QRectF LabelValueWidget::contentRect() const {
    // The box always has the natural size, even when the layout gives more or less room. With less
    // room the offsets below go negative and the box overhangs the area.
    const QSizeF size = QSizeF(sizeHint()) - QSizeF(2 * st_.padding, 2 * st_.padding);
    const QRectF area =
        QRectF(rect()).adjusted(st_.padding, st_.padding, -st_.padding, -st_.padding);
    const Qt::Alignment align = toQtAlignment(alignment_);
    qreal x = area.left();
    qreal y = area.top();
    // For example, a 78-wide box centred in a 100-wide area moves 11 pixels to the right.
    if (align & Qt::AlignHCenter) x += (area.width() - size.width()) / 2;
    if (align & Qt::AlignRight) x += area.width() - size.width();
    if (align & Qt::AlignVCenter) y += (area.height() - size.height()) / 2;
    if (align & Qt::AlignBottom) y += area.height() - size.height();
    return QRectF(QPointF(x, y), size);
}

QRectF LabelValueWidget::labelRect() const {
    const QRectF content = contentRect();
    const QSizeF label = labelSize();
    const Qt::Alignment align = toQtAlignment(alignment_);
    // Without a value the label is handled like a row and is centred vertically in the box. The
    // box then has the label's own height.
    if (style_ == LabelValueStyle::horizontal || !value_) {
        // In a row both sit on the row's middle line.
        return QRectF(content.left(), content.top() + (content.height() - label.height()) / 2,
                      label.width(), label.height());
    }
    // When stacked, the label sits at the top of the box and follows the horizontal alignment
    // within the box's width, which is the wider of the two texts.
    qreal x = content.left();
    if (align & Qt::AlignHCenter) x += (content.width() - label.width()) / 2;
    if (align & Qt::AlignRight) x += content.width() - label.width();
    return QRectF(x, content.top(), label.width(), label.height());
}

QRectF LabelValueWidget::valueRect() const {
    if (!value_) return {};
    const QRectF content = contentRect();
    const QSizeF value = valueSize();
    const Qt::Alignment align = toQtAlignment(alignment_);
    if (style_ == LabelValueStyle::horizontal) {
        // In a row the value is pushed to the box's right edge. Because the box has the natural
        // width, the gap to the label is exactly the spacing.
        return QRectF(content.right() - value.width(),
                      content.top() + (content.height() - value.height()) / 2, value.width(),
                      value.height());
    }
    qreal x = content.left();
    if (align & Qt::AlignHCenter) x += (content.width() - value.width()) / 2;
    if (align & Qt::AlignRight) x += content.width() - value.width();
    // When stacked, the value sits at the bottom of the box, right under the label.
    return QRectF(x, content.bottom() - value.height(), value.width(), value.height());
}

void LabelValueWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(st_.labelStyle.font());
    painter.setPen(st_.labelStyle.color);
    // Each rectangle is exactly the text's size, so the flags here only anchor the text. The
    // placement comes from labelRect and valueRect.
    painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, label_);
    if (value_) {
        painter.setFont(st_.valueStyle.font());
        painter.setPen(st_.valueStyle.color);
        painter.drawText(valueRect(), Qt::AlignLeft | Qt::AlignVCenter, *value_);
    }
}

/*
 * Computes and paints the input frame in widget coordinates. The field starts tagRise below the
 * widget top so that the label tag standing over it fits, the tag's inner part sets where the
 * content begins, and the wrapped validation message hangs below the field. fieldRect, contentTop
 * and errorHeight give the same numbers that paint draws with, so a caller that sizes itself from
 * them matches what is painted.
 */
#include "jux_common/widgets/text_field_widget/input_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <cmath>

#include "jux_common/widgets/common/panel_painter.h"

namespace InputFrame {
namespace {
constexpr qreal kTagPaddingX = 8;
constexpr qreal kTagPaddingY = 1;
constexpr qreal kErrorGap = 4;
}  // namespace

QSizeF tagSize(const InputFrameStyle& style, const QString& label) {
    const QFontMetricsF metrics(style.labelStyle.font());
    return {metrics.horizontalAdvance(label) + 2 * kTagPaddingX,
            metrics.height() + 2 * kTagPaddingY};
}

QRectF fieldRect(const InputFrameStyle& style, int width, qreal innerHeight) {
    // The height is the tag-covered top, then the inner area, then 6 pixels below it.
    return QRectF(0, style.tagRise, width, contentTop(style) + innerHeight + 6);
}

qreal contentTop(const InputFrameStyle& style) {
    // This is the tag height for one line of label text, less the part above the field, plus 2: a
    // label font 20 high gives a tag 22 high and 22 - 4 + 2 = 20.
    return tagSize(style, QStringLiteral("X")).height() - style.tagRise + 2;
}

qreal errorHeight(const InputFrameStyle& style, const QString& error, int width) {
    if (error.isEmpty()) return 0;
    const QFontMetricsF metrics(style.errorStyle.font());
    // Wraps at the same width less 24 that paint uses for the message, clamped to 1 so that a very
    // narrow widget can still be measured.
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, std::max(1, width - 24), 10000), Qt::TextWordWrap, error);
    return kErrorGap + std::ceil(bounds.height());
}

void paint(QPainter& painter, const InputFrameStyle& style, const QRectF& field,
           const QString& label, const QString& error, bool focused) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The tag shares the field's border colour, so both turn to the error colour together.
    const QColor border = error.isEmpty() ? style.borderColor : style.errorBorderColor;
    PanelPainter::paint(painter, field, style.radius, style.fillColor, border, focused ? 2 : 1);
    if (!label.isEmpty()) {
        const QSizeF tag = tagSize(style, label);
        // The tag's width is capped so that it ends no closer than tagLeft to the field's right
        // edge.
        const QRectF tagRect(field.left() + style.tagLeft, field.top() - style.tagRise,
                             std::min(tag.width(), field.width() - 2 * style.tagLeft),
                             tag.height());
        PanelPainter::paint(painter, tagRect, style.radius, style.tagColor, border);
        painter.setFont(style.labelStyle.font());
        painter.setPen(style.labelStyle.color);
        painter.drawText(tagRect, Qt::AlignCenter, label);
    }
    if (!error.isEmpty()) {
        painter.setFont(style.errorStyle.font());
        painter.setPen(style.errorStyle.color);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        painter.drawText(
            QRectF(field.left() + 12, field.bottom() + kErrorGap, field.width() - 24, 10000), error,
            option);
    }
    painter.restore();
}

}  // namespace InputFrame

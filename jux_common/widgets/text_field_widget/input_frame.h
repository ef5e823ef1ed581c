// InputFrame: the geometry and painting shared by the text field and the drop-down field - the
// filled, outlined field, the label tag standing over its upper edge, and the validation message
// below it.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "jux_common/widgets/common/text_style.h"

class QPainter;

struct InputFrameStyle {
    QColor fillColor;
    QColor tagColor;
    QColor borderColor;
    QColor errorBorderColor;
    TextStyle labelStyle;
    TextStyle errorStyle;
    qreal radius = 8;
    int tagLeft = 10;
    int tagRise = 4;
};

namespace InputFrame {

// The label tag's size for a label.
QSizeF tagSize(const InputFrameStyle& style, const QString& label);
// The field's rectangle in a widget of `width`, with the field's inner height `innerHeight`.
QRectF fieldRect(const InputFrameStyle& style, int width, qreal innerHeight);
// Space above the field's inner area taken by the tag (inside the field).
qreal contentTop(const InputFrameStyle& style);
// Height of the validation message below the field (0 without one).
qreal errorHeight(const InputFrameStyle& style, const QString& error, int width);

void paint(QPainter& painter, const InputFrameStyle& style, const QRectF& field,
           const QString& label, const QString& error, bool focused);

}  // namespace InputFrame

/*
 * Builds outlines of rectangles with all, top or bottom corners rounded, and paints filled,
 * optionally bordered panels from them. paint() insets the rectangle by half the border width,
 * because the stroke is centred on the path.
 */
#include "jux_common/widgets/common/panel_painter.h"

#include <QPainter>

namespace PanelPainter {

QPainterPath roundedPath(const QRectF& rect, qreal radius, RoundedCorners corners) {
    QPainterPath path;
    if (corners == RoundedCorners::all) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    // The radius is clamped to half the width and height, so the two arcs on one edge never
    // overlap; for example, radius 8 on a 10-pixel-high rect gives r = 5.
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    const qreal d = 2 * r;
    if (corners == RoundedCorners::bottom) {
        path.moveTo(rect.topLeft());
        path.lineTo(rect.topRight());
        path.lineTo(rect.right(), rect.bottom() - r);
        // Qt angles start at three o'clock and grow counter-clockwise, so the negative sweeps turn
        // clockwise around the corner.
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
        path.closeSubpath();
    } else {
        path.moveTo(rect.bottomLeft());
        path.lineTo(rect.left(), rect.top() + r);
        path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
        path.lineTo(rect.bottomRight());
        path.closeSubpath();
    }
    return path;
}

void paint(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
           const QColor& border, qreal borderWidth, RoundedCorners corners) {
    // Saving and restoring keeps the pen, brush and render hint changed here from leaking into the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, a 2-pixel border insets the path by 1 on every side, and a radius of 4 is drawn
    // at 3, so the stroke's outer edge matches the rect.
    const qreal inset = border.alpha() > 0 ? borderWidth / 2 : 0;
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    const QPainterPath path = roundedPath(inner, std::max<qreal>(0, radius - inset), corners);
    if (fill.alpha() > 0) painter.fillPath(path, fill);
    if (border.alpha() > 0 && borderWidth > 0) {
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

}  // namespace PanelPainter

// Painting of the rounded panels that most blocks are made of.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

enum class RoundedCorners { all, top, bottom };

namespace PanelPainter {

// The outline of a rectangle with the chosen corners rounded.
QPainterPath roundedPath(const QRectF& rect, qreal radius, RoundedCorners corners);

// Fills the panel and draws its outline of `borderWidth` logical pixels inside `rect`, so that the
// whole outline stays within the rectangle. A transparent colour skips that part.
void paint(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
           const QColor& border, qreal borderWidth = 1,
           RoundedCorners corners = RoundedCorners::all);

}  // namespace PanelPainter

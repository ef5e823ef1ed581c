// TextStyle: how a text is drawn (family, size in logical pixels, weight, colour, slant,
// underline), the counterpart of the blocks' text styles; TextStyleOverride changes some of those
// attributes and leaves the rest as they are.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

struct TextStyleOverride {
    std::optional<QString> family;
    std::optional<qreal> size;
    std::optional<QFont::Weight> weight;
    std::optional<QColor> color;
};

struct TextStyle {
    QString family = "agency";
    qreal size = 16;
    QFont::Weight weight = QFont::Normal;
    QColor color = Qt::white;
    bool italic = false;
    bool underline = false;

    // The font of this style; the size is set in pixels so that texts keep their size in logical
    // pixels on every screen, as the rest of the drawing does.
    QFont font() const;
    TextStyle merged(const TextStyleOverride& override) const;
    TextStyle withColor(const QColor& newColor) const;
    TextStyle withSize(qreal newSize) const;
};

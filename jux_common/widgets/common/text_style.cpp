/*
 * Turns a TextStyle into a QFont and derives changed copies of a style. Each helper copies *this
 * and changes only the named fields, so the original is left as it is.
 */
#include "jux_common/widgets/common/text_style.h"

#include <cmath>

#include "jux_common/classes/ui/kit_assets.h"

QFont TextStyle::font() const {
    KitAssets::ensureLoaded();
    QFont result(family);
    // Rounded to whole pixels with a floor of 1; for example, 15.6 becomes 16 and 0.2 becomes 1.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    result.setWeight(weight);
    result.setItalic(italic);
    result.setUnderline(underline);
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

// Italic and underline always carry over, since the override has no fields for them.
TextStyle TextStyle::merged(const TextStyleOverride& override) const {
    TextStyle result = *this;
    if (override.family) result.family = *override.family;
    if (override.size) result.size = *override.size;
    if (override.weight) result.weight = *override.weight;
    if (override.color) result.color = *override.color;
    return result;
}

TextStyle TextStyle::withColor(const QColor& newColor) const {
    TextStyle result = *this;
    result.color = newColor;
    return result;
}

TextStyle TextStyle::withSize(qreal newSize) const {
    TextStyle result = *this;
    result.size = newSize;
    return result;
}

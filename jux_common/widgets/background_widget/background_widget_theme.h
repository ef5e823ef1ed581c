// BackgroundWidgetThemeData: the fill and outline of the rounded panel; the radius is always 8.
#pragma once

#include <optional>

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"

// Holds the panel's colours and geometry. The braced initialisers in light() and dark() set only
// color and border, so radius and padding keep their 8.
struct BackgroundWidgetThemeData {
    QColor color;
    QColor border;
    qreal radius = 8;
    int padding = 8;

    BackgroundWidgetThemeData copyWith(std::optional<QColor> newColor = std::nullopt,
                                       std::optional<QColor> newBorder = std::nullopt) const {
        BackgroundWidgetThemeData result = *this;
        if (newColor) result.color = *newColor;
        if (newBorder) result.border = *newBorder;
        return result;
    }

    static BackgroundWidgetThemeData light() {
        // Both editions take the background colour at 90 percent opacity.
        return {withOpacity(Constants::lightBackgroundColor, 0.9), Constants::lightForegroundColor};
    }
    static BackgroundWidgetThemeData dark() {
        return {withOpacity(Constants::darkBackgroundColor, 0.9), Constants::darkForegroundColor};
    }
};

// With no argument this reads from the current theme; the reference returned is whatever
// themedData returns.
inline const BackgroundWidgetThemeData& backgroundWidgetTheme(
    const ThemeData& theme = currentTheme()) {
    return themedData<BackgroundWidgetThemeData>(theme);
}

// ScreenWidgetThemeData: the frame of every screen - base colour, pattern tint, the green
// gradient and the top bar.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"

struct ScreenWidgetThemeData {
    QColor baseColor;
    QColor patternTint;     // applied by destination-atop compositing
    QColor gradientTop;     // at 0 % of the height
    QColor gradientBottom;  // at 80 % of the height and below
    QColor topBarColor;
    QColor topBarBorder;
    QColor leadingIconColor;
    QColor actionIconColor;
    qreal topBarRadius = 8;
    int iconSize = 24;
    int bodyGap = 8;

    static ScreenWidgetThemeData light() {
        using C = Constants;
        return {C::lightBackgroundColor,
                withOpacity(C::lightForegroundColor, 0.2),
                withOpacity(QColor(0x1B, 0x5E, 0x20), 0.2),
                withOpacity(QColor(0x66, 0xBB, 0x6A), 0.2),
                withOpacity(C::lightBackgroundColor, 0.9),
                C::lightForegroundColor,
                C::lightSufixColor,
                C::lightPrefixColor};
    }
    static ScreenWidgetThemeData dark() {
        using C = Constants;
        return {QColor(Qt::black),
                withOpacity(C::darkBackgroundColor, 0.2),
                withOpacity(QColor(0x1B, 0x5E, 0x20), 0.2),
                withOpacity(QColor(0x66, 0xBB, 0x6A), 0.2),
                withOpacity(C::darkBackgroundColor, 0.9),
                C::darkForegroundColor,
                C::darkSufixColor,
                C::darkPrefixColor};
    }
};

inline const ScreenWidgetThemeData& screenWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<ScreenWidgetThemeData>(theme);
}

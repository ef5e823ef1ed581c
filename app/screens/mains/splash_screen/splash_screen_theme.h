// SplashScreenThemeData: the looks of the start-up screen. One variant: the accessor gives the
// light one whatever the theme's brightness.
#pragma once

#include <QColor>

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/widgets/common/text_style.h"

struct SplashScreenThemeData {
    QColor backgroundColor;
    int versionBottomDistance;
    TextStyle versionTextStyle;

    static SplashScreenThemeData light() {
        return {QColor(Qt::black), 40,
                TextStyle{"agency", 28, QFont::Bold, QColor(0xA5, 0xD6, 0xA7)}};
    }
};

inline const SplashScreenThemeData& splashScreenTheme(const ThemeData& theme = currentTheme()) {
    (void)theme;
    static const SplashScreenThemeData data = SplashScreenThemeData::light();
    return data;
}

// GlobalSnackBarThemeData: the one look of the error bar.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

struct GlobalSnackBarThemeData {
    QColor backgroundColor;
    QColor borderColor;
    TextStyle textStyle;
    qreal radius = 8;
    // The interval of the single-shot timer that dismisses the bar.
    int showingTimeMs = 5000;

    static GlobalSnackBarThemeData light() {
        // Aggregate order is background, border, text style; radius and showingTimeMs keep their
        // defaults.
        return {Constants::lightErrorBackground,
                Constants::lightFrameColor,
                {"agency", 18, QFont::Bold, Constants::lightErrorTextColor}};
    }
    static GlobalSnackBarThemeData dark() {
        return {Constants::darkErrorBackground,
                Constants::darkFrameColor,
                {"agency", 18, QFont::Bold, Constants::darkErrorTextColor}};
    }
};

inline const GlobalSnackBarThemeData& globalSnackBarTheme(const ThemeData& theme = currentTheme()) {
    return themedData<GlobalSnackBarThemeData>(theme);
}

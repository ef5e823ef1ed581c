// LabelValueWidgetThemeData: the styles of a label and its value and the gaps between them.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

struct LabelValueWidgetThemeData {
    TextStyle labelStyle;
    TextStyle valueStyle;
    int padding = 2;  // around the pair
    int spacing = 8;  // between label and value in a row

    static LabelValueWidgetThemeData light() {
        return {{"agency", 16, QFont::Normal, Constants::lightSubtitleColor},
                {"agency", 18, QFont::Normal, Constants::lightTitleColor}};
    }
    static LabelValueWidgetThemeData dark() {
        return {{"agency", 16, QFont::Normal, Constants::darkSubtitleColor},
                {"agency", 18, QFont::Normal, Constants::darkTitleColor}};
    }
};

inline const LabelValueWidgetThemeData& labelValueWidgetTheme(
    const ThemeData& theme = currentTheme()) {
    return themedData<LabelValueWidgetThemeData>(theme);
}

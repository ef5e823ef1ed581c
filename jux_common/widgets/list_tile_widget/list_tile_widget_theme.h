// ListTileWidgetThemeData: the title and subtitle styles of a list row.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

struct ListTileWidgetThemeData {
    TextStyle titleStyle;
    TextStyle subtitleStyle;
    int horizontalPadding = 16;
    int verticalPadding = 8;
    int gap = 16;  // between the leading element, the texts and the trailing element

    static ListTileWidgetThemeData light() {
        return {{"agency", 22, QFont::Normal, Constants::lightTitleColor},
                {"agency", 18, QFont::Normal, Constants::lightSubtitleColor}};
    }
    static ListTileWidgetThemeData dark() {
        return {{"agency", 22, QFont::Normal, Constants::darkTitleColor},
                {"agency", 18, QFont::Normal, Constants::darkSubtitleColor}};
    }
};

inline const ListTileWidgetThemeData& listTileWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<ListTileWidgetThemeData>(theme);
}

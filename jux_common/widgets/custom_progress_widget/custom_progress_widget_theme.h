// CustomProgressWidgetThemeData: the endless progress ring and its message.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

// Ring colour, stroke width and the message style. Both themes use the same title colour for the
// ring and the text.
struct CustomProgressWidgetThemeData {
    QColor ringColor;
    // The widget insets the ring by half this width, so the stroke stays inside its square.
    qreal strokeWidth = 24;
    TextStyle textStyle;

    static CustomProgressWidgetThemeData light() {
        return {Constants::lightTitleColor,
                24,
                {"luckiestguy", 18, QFont::Normal, Constants::lightTitleColor}};
    }
    static CustomProgressWidgetThemeData dark() {
        return {Constants::darkTitleColor,
                24,
                {"luckiestguy", 18, QFont::Normal, Constants::darkTitleColor}};
    }
};

inline const CustomProgressWidgetThemeData& customProgressWidgetTheme(
    const ThemeData& theme = currentTheme()) {
    // The widget stores this reference as st_, so the data must outlive it.
    return themedData<CustomProgressWidgetThemeData>(theme);
}

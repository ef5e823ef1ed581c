// TextFieldWidgetThemeData: the filled input field, its label tag, outline and texts.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

struct TextFieldWidgetThemeData {
    QColor fillColor;
    QColor tagColor;
    QColor borderColor;       // normally and when focused
    QColor errorBorderColor;  // when the validator reports an error
    QColor cursorColor;
    QColor prefixIconColor;
    QColor suffixIconColor;
    TextStyle textStyle;
    TextStyle labelStyle;
    TextStyle errorStyle;
    qreal radius = 8;
    int tagLeft = 10;  // the tag's distance from the field's left edge
    int tagRise = 4;   // how far the tag stands above the field's upper edge
    int iconSize = 24;

    static TextFieldWidgetThemeData light() {
        using C = Constants;
        return {withOpacity(C::lightForegroundColor, 0.9),
                C::lightForegroundColor,
                C::lightSubtitleColor,
                C::lightNegativeColor,
                C::lightTitleColor,
                C::lightPrefixColor,
                C::lightSufixColor,
                {"agency", 18, QFont::Normal, C::lightTitleColor},
                {"agency", 16, QFont::Normal, C::lightSubtitleColor},
                {"agency", 16, QFont::Bold, C::lightValidationTextColor}};
    }
    static TextFieldWidgetThemeData dark() {
        using C = Constants;
        return {withOpacity(C::darkForegroundColor, 0.9),
                C::darkForegroundColor,
                C::darkSubtitleColor,
                C::darkNegativeColor,
                C::darkTitleColor,
                C::darkPrefixColor,
                C::darkSufixColor,
                {"agency", 18, QFont::Normal, C::darkTitleColor},
                {"agency", 16, QFont::Normal, C::darkSubtitleColor},
                {"agency", 16, QFont::Bold, C::darkValidationTextColor}};
    }
};

inline const TextFieldWidgetThemeData& textFieldWidgetTheme(
    const ThemeData& theme = currentTheme()) {
    return themedData<TextFieldWidgetThemeData>(theme);
}

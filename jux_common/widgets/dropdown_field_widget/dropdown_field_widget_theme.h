// DropdownFieldWidgetThemeData: the choice field, framed like the text field, and its menu.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

// Colours, text styles and sizes of the choice field and its menu. light() and dark() fill it by
// aggregate initialization in member order with nine values, so radius, tagLeft, tagRise and
// iconSize always keep the defaults written here.
struct DropdownFieldWidgetThemeData {
    QColor fillColor;
    QColor tagColor;
    QColor menuColor;
    QColor borderColor;
    QColor errorBorderColor;
    QColor arrowColor;
    TextStyle choiceStyle;
    TextStyle labelStyle;
    TextStyle errorStyle;
    qreal radius = 8;
    int tagLeft = 10;
    int tagRise = 4;
    int iconSize = 24;

    static DropdownFieldWidgetThemeData light() {
        using C = Constants;
        // The tag and the menu get the same colour, dark grey at 90% opacity. The dark set below
        // uses light grey for both.
        return {withOpacity(C::lightForegroundColor, 0.9),
                withOpacity(C::darkGreyColor, 0.9),
                withOpacity(C::darkGreyColor, 0.9),
                C::lightSubtitleColor,
                C::lightNegativeColor,
                C::lightTitleColor,
                {"agency", 18, QFont::Normal, C::lightTitleColor},
                {"agency", 16, QFont::Normal, C::lightSubtitleColor},
                {"agency", 16, QFont::Bold, C::lightValidationTextColor}};
    }
    static DropdownFieldWidgetThemeData dark() {
        using C = Constants;
        // This mirrors light() value for value: every light constant is swapped for its dark
        // counterpart, and the text sizes and weights are unchanged.
        return {withOpacity(C::darkForegroundColor, 0.9),
                withOpacity(C::lightGreyColor, 0.9),
                withOpacity(C::lightGreyColor, 0.9),
                C::darkSubtitleColor,
                C::darkNegativeColor,
                C::darkTitleColor,
                {"agency", 18, QFont::Normal, C::darkTitleColor},
                {"agency", 16, QFont::Normal, C::darkSubtitleColor},
                {"agency", 16, QFont::Bold, C::darkValidationTextColor}};
    }
};

// This supplies the default theme argument of the DropdownFieldWidget constructor. themedData
// picks the set for the given theme, which is the current theme unless another is passed.
inline const DropdownFieldWidgetThemeData& dropdownFieldWidgetTheme(
    const ThemeData& theme = currentTheme()) {
    return themedData<DropdownFieldWidgetThemeData>(theme);
}

// ButtonWidgetThemeData: the colours of the raised buttons per type and state, and their text.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/constants/widget_enums.h"
#include "jux_common/widgets/common/text_style.h"

// Colours for each ButtonType and for the disabled state, plus the text style and geometry.
// light() and dark() give the eight colours and the text style in member order, so padding stays 8
// and radius stays 4.
struct ButtonWidgetThemeData {
    QColor positiveBackground, positiveForeground;
    QColor negativeBackground, negativeForeground;
    QColor infoBackground, infoForeground;
    QColor disabledBackground, disabledForeground;
    TextStyle textStyle;
    int padding = 8;
    qreal radius = 4;

    QColor background(ButtonType type) const {
        switch (type) {
            case ButtonType::positive:
                return positiveBackground;
            case ButtonType::negative:
                return negativeBackground;
            case ButtonType::info:
                return infoBackground;
        }
        // Reached only when type holds a value outside the three enumerators; such a value falls
        // back to the info colours.
        return infoBackground;
    }
    QColor foreground(ButtonType type) const {
        switch (type) {
            case ButtonType::positive:
                return positiveForeground;
            case ButtonType::negative:
                return negativeForeground;
            case ButtonType::info:
                return infoForeground;
        }
        // The same fallback as background(), so an unknown type still gets a matching pair of
        // colours.
        return infoForeground;
    }

    // Light: the light colours as background and the dark ones as text, the mirror of dark().
    static ButtonWidgetThemeData light() {
        using C = Constants;
        return {C::lightPositiveColor, C::darkPositiveColor, C::lightNegativeColor,
                C::darkNegativeColor,  C::lightInfoColor,    C::darkInfoColor,
                C::darkGreyColor,      C::lightGreyColor,    {"agency", 22, QFont::Normal, {}}};
    }
    static ButtonWidgetThemeData dark() {
        using C = Constants;
        return {C::darkPositiveColor,  C::lightPositiveColor, C::darkNegativeColor,
                C::lightNegativeColor, C::darkInfoColor,      C::lightInfoColor,
                C::lightGreyColor,     C::darkGreyColor,      {"agency", 22, QFont::Normal, {}}};
    }
};

// The buttons store this reference as st_, so the data it refers to must outlive them.
inline const ButtonWidgetThemeData& buttonWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<ButtonWidgetThemeData>(theme);
}

// CustomDialogThemeData: the common look of the kit's dialogs.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/constants/widget_enums.h"
#include "jux_common/widgets/common/text_style.h"

// light() and dark() fill this struct by aggregate initialisation in declaration order, so adding,
// removing or moving a field shifts every value after it.
struct CustomDialogThemeData {
    QColor backgroundColor;
    QColor borderColor;  // the thin outline of the shape
    qreal radius = 8;
    TextStyle textStyle;
    TextStyle negativeButtonStyle;
    TextStyle positiveButtonStyle;
    TextStyle infoButtonStyle;
    QColor buttonOutlineColor;
    qreal buttonOutlineWidth = 2;
    QColor iconColor;

    // Returns a reference into this object, valid only while the theme data lives; a value outside
    // the three enumerators falls through the switch to the info style.
    const TextStyle& buttonStyle(ButtonType type) const {
        switch (type) {
            case ButtonType::positive:
                return positiveButtonStyle;
            case ButtonType::negative:
                return negativeButtonStyle;
            case ButtonType::info:
                return infoButtonStyle;
        }
        return infoButtonStyle;
    }

    static CustomDialogThemeData light() {
        using C = Constants;
        return {C::lightBackgroundColor,
                C::strokeColor,
                8,
                {"agency", 18, QFont::Normal, C::lightTitleColor},
                {"luckiestguy", 22, QFont::Bold, C::lightNegativeColor},
                {"luckiestguy", 22, QFont::Bold, C::lightPositiveColor},
                {"luckiestguy", 22, QFont::Bold, C::lightInfoColor},
                C::strokeColor,
                2,
                C::lightIconColor};
    }
    static CustomDialogThemeData dark() {
        using C = Constants;
        return {C::darkBackgroundColor,
                C::strokeColor,
                8,
                {"agency", 18, QFont::Normal, C::darkTitleColor},
                {"luckiestguy", 22, QFont::Bold, C::darkNegativeColor},
                {"luckiestguy", 22, QFont::Bold, C::darkPositiveColor},
                {"luckiestguy", 22, QFont::Bold, C::darkInfoColor},
                C::strokeColor,
                2,
                C::darkIconColor};
    }
};

// Hands back, by reference, the data that themedData keeps for the theme; CustomDialog stores that
// reference in st_, so it must stay alive as long as the dialog. The default argument calls
// currentTheme() at each call.
inline const CustomDialogThemeData& customDialogTheme(const ThemeData& theme = currentTheme()) {
    return themedData<CustomDialogThemeData>(theme);
}

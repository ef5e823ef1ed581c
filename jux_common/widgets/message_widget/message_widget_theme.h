// MessageWidgetThemeData: the look of the error panel.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

// The error panel's colours, text style and sizes. The light() and dark() factories give three
// values each, so radius 8 and padding 32 always stay at their defaults.
struct MessageWidgetThemeData {
    QColor background;
    QColor border;
    TextStyle textStyle;
    qreal radius = 8;
    int padding = 32;

    static MessageWidgetThemeData light() {
        // The background is the theme's error background at 90% opacity. The border takes the same
        // colour as the text.
        return {withOpacity(Constants::lightErrorBackground, 0.9),
                Constants::lightErrorTextColor,
                {"agency", 18, QFont::Bold, Constants::lightErrorTextColor}};
    }
    static MessageWidgetThemeData dark() {
        // This mirrors light() with the dark error colours and the same text size and weight.
        return {withOpacity(Constants::darkErrorBackground, 0.9),
                Constants::darkErrorTextColor,
                {"agency", 18, QFont::Bold, Constants::darkErrorTextColor}};
    }
};

inline const MessageWidgetThemeData& messageWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<MessageWidgetThemeData>(theme);
}

// TextWidgetThemeData: the defaults of the outlined title text.
#pragma once

#include <QColor>
#include <QFont>

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

// Light and dark differ only in the title colour; both use the same font, size, weight, outline
// colour and outline width.
struct TextWidgetThemeData {
    TextStyle style;
    QColor outlineColor;
    qreal outlineWidth = 2;

    static TextWidgetThemeData light() {
        return {{"luckiestguy", 22, QFont::Bold, Constants::lightTitleColor},
                Constants::strokeColor,
                2};
    }
    static TextWidgetThemeData dark() {
        return {
            {"luckiestguy", 22, QFont::Bold, Constants::darkTitleColor}, Constants::strokeColor, 2};
    }
};

// The default argument is evaluated at each call, so a call without a theme reads currentTheme()
// at that moment; the result is returned by reference.
inline const TextWidgetThemeData& textWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<TextWidgetThemeData>(theme);
}

// BottomBarWidgetThemeData: the bar at the foot of a screen and the look of its items.
#pragma once

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

// Per-theme look of the bottom bar. light() and dark() fill only the three colours and the label
// style, in member order, so every theme shares the default sizes below.
struct BottomBarWidgetThemeData {
    QColor background;
    QColor border;
    QColor iconColor;
    TextStyle labelStyle;
    // Bar height in pixels; the items sit in this height, with topGap above their picture.
    int height = 72;
    qreal radius = 8;
    int iconSize = 32;
    int topGap = 8;

    static BottomBarWidgetThemeData light() {
        return {Constants::lightBackgroundColor,
                Constants::lightForegroundColor,
                Constants::lightSubtitleColor,
                {"agency", 16, QFont::Normal, Constants::lightSubtitleColor}};
    }
    static BottomBarWidgetThemeData dark() {
        return {Constants::darkBackgroundColor,
                Constants::darkForegroundColor,
                Constants::darkSubtitleColor,
                {"agency", 16, QFont::Normal, Constants::darkSubtitleColor}};
    }
};

// The bar and its items store the returned reference as st_, so the object it refers to must
// outlive those widgets.
inline const BottomBarWidgetThemeData& bottomBarWidgetTheme(
    const ThemeData& theme = currentTheme()) {
    return themedData<BottomBarWidgetThemeData>(theme);
}

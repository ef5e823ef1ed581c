// SynchronizationScreenThemeData: the looks of the progress ring of the synchronisation screen.
// One variant: the accessor gives the light one whatever the theme's brightness.
#pragma once

#include <QColor>

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/text_style.h"

struct SynchronizationScreenThemeData {
    qreal radius;
    qreal lineWidth;
    QColor progressColor;
    QColor backgroundColor;
    TextStyle percentTextStyle;

    static SynchronizationScreenThemeData light() {
        const QColor yellow(0xFF, 0xEB, 0x3B);
        return {120, 20, withOpacity(yellow, 0.8), withOpacity(QColor(0x42, 0x42, 0x42), 0.6),
                TextStyle{"luckiestguy", 40, QFont::Bold, withOpacity(yellow, 0.8)}};
    }
};

inline const SynchronizationScreenThemeData& synchronizationScreenTheme(
    const ThemeData& theme = currentTheme()) {
    (void)theme;
    static const SynchronizationScreenThemeData data = SynchronizationScreenThemeData::light();
    return data;
}

// TermWidgetThemeData: the looks of the term items (the term lists and the main screen's term
// status panel). There is one variant only: termWidgetTheme() returns the light variant whatever
// the brightness of the theme, because the coloured panels read the same on both backgrounds.
// "At 90 %" below means the colour with alpha 230 of 255.
#pragma once

#include <QColor>
#include <QSize>

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/widgets/common/text_style.h"

// A panel outline: its colour and width in logical pixels.
struct BorderSide {
    QColor color;
    qreal width = 1;
};

struct TermWidgetThemeData {
    QColor normalColor;   // a term not confirmed: blue at 90 %
    QColor warningColor;  // the main screen's warning and no-schedule panels: red at 90 %
    QColor doneColor;     // a confirmed term: green at 90 %
    BorderSide normalBorder;
    BorderSide warningBorder;
    BorderSide doneBorder;
    QColor iconColor;  // the calendar picture
    QSize iconSize;
    TextStyle dayTextStyle;      // day and Roman month over the calendar picture
    TextStyle dateTextStyle;     // full date with the day's name
    TextStyle commentTextStyle;  // days remaining or elapsed
    TextStyle warningTextStyle;
    TextStyle doneTextStyle;
    TextStyle hintTextStyle;  // the tap hints under the items
    TextStyle noScheduleTextStyle;

    static TermWidgetThemeData light() {
        const QColor blue(0x1E, 0x88, 0xE5);
        const QColor red(0xE5, 0x39, 0x35);
        const QColor green(0x43, 0xA0, 0x47);
        const QColor yellow(0xFF, 0xF5, 0x9D);
        const auto at90 = [](QColor color) {
            color.setAlpha(230);
            return color;
        };
        return {at90(blue),
                at90(red),
                at90(green),
                {blue, 1},
                {red, 1},
                {green, 1},
                Qt::white,
                QSize(64, 64),
                {"agency", 18, QFont::Normal, Qt::white},
                {"agency", 22, QFont::Normal, Qt::white},
                {"agency", 16, QFont::Normal, Qt::white},
                {"agency", 22, QFont::Normal, yellow},
                {"agency", 20, QFont::Normal, yellow},
                {"baloo", 12, QFont::Normal, QColor(0xBD, 0xBD, 0xBD)},
                {"agency", 22, QFont::Normal, yellow}};
    }
};

// The term items' theme: always the light variant (see above).
inline const TermWidgetThemeData& termWidgetTheme(const ThemeData& = currentTheme()) {
    static const TermWidgetThemeData theme = TermWidgetThemeData::light();
    return theme;
}

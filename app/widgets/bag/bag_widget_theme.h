// BagWidgetThemeData: the edit icons of the bag and location items and the count badge of the
// bag item. bagWidgetTheme() picks the dark variant when the theme is dark, else the light one.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/constants/constants.h"

struct BagWidgetThemeData {
    QColor iconColor;  // the tint of the edit icons in bag and location items
    QString badgeFontFamily = QStringLiteral("luckiestguy");
    qreal badgeFontSize = 18;
    QFont::Weight badgeFontWeight = QFont::Bold;
    QColor badgeColor{0xFF, 0xF5, 0x9D};
    QColor badgeOutlineColor{Qt::black};
    qreal badgeOutlineWidth = 3;

    static BagWidgetThemeData light() {
        BagWidgetThemeData data;
        data.iconColor = Constants::lightIconColor;
        return data;
    }
    static BagWidgetThemeData dark() {
        BagWidgetThemeData data;
        data.iconColor = Constants::darkIconColor;
        return data;
    }
};

inline const BagWidgetThemeData& bagWidgetTheme(const ThemeData& theme = currentTheme()) {
    return themedData<BagWidgetThemeData>(theme);
}

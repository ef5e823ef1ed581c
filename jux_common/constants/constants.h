// Constants: the palette of the kit. Every colour is opaque; the light palette is kept for the
// light() variants of the theme data, which this application never shows (it runs dark only).
#pragma once

#include <QColor>

struct Constants {
    static inline const QColor lightBackgroundColor{0xF5, 0xEB, 0xE0};  // "#f5ebe0"
    static inline const QColor darkBackgroundColor{0x61, 0x61, 0x61};
    static inline const QColor lightForegroundColor{0xD6, 0xCC, 0xC2};  // "#d6ccc2"
    static inline const QColor darkForegroundColor{0x75, 0x75, 0x75};
    static inline const QColor lightTitleColor{0x15, 0x65, 0xC0};
    static inline const QColor darkTitleColor{0xFF, 0xF5, 0x9D};
    static inline const QColor lightSubtitleColor{0x61, 0x61, 0x61};
    static inline const QColor darkSubtitleColor{0xBD, 0xBD, 0xBD};
    static inline const QColor lightGreyColor{0x75, 0x75, 0x75};
    static inline const QColor darkGreyColor{0xBD, 0xBD, 0xBD};
    static inline const QColor lightIconColor{0x75, 0x75, 0x75};
    static inline const QColor darkIconColor{0xBD, 0xBD, 0xBD};
    static inline const QColor lightInfoColor{0x15, 0x65, 0xC0};
    static inline const QColor darkInfoColor{0x90, 0xCA, 0xF9};
    static inline const QColor lightPositiveColor{0x2E, 0x7D, 0x32};
    static inline const QColor darkPositiveColor{0xA5, 0xD6, 0xA7};
    static inline const QColor lightNegativeColor{0xC6, 0x28, 0x28};
    static inline const QColor darkNegativeColor{0xEF, 0x9A, 0x9A};
    static inline const QColor lightWarningColor{0xFD, 0xD8, 0x35};
    static inline const QColor lightPrefixColor{0x15, 0x65, 0xC0};
    static inline const QColor darkPrefixColor{0xFF, 0xF5, 0x9D};
    static inline const QColor lightSufixColor{0x61, 0x61, 0x61};
    static inline const QColor darkSufixColor{0xBD, 0xBD, 0xBD};
    static inline const QColor lightValidationTextColor{0xC6, 0x28, 0x28};
    static inline const QColor darkValidationTextColor{0xEF, 0x9A, 0x9A};
    static inline const QColor lightErrorTextColor{0xFF, 0xF5, 0x9D};
    static inline const QColor darkErrorTextColor{0xFF, 0xF5, 0x9D};
    static inline const QColor lightErrorBackground{0xF4, 0x43, 0x36};
    static inline const QColor darkErrorBackground{0xF4, 0x43, 0x36};
    static inline const QColor lightFrameColor{0xC6, 0x28, 0x28};
    static inline const QColor darkFrameColor{0xC6, 0x28, 0x28};
    static inline const QColor strokeColor{0x00, 0x00, 0x00};
};

// The colour with its alpha set to `opacity` (0 to 1), as the themes use "x at 90 %".
inline QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

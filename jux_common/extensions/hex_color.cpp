/*
 * HexColor's constructor turns the word from getColorFromHex into its QColor through fromRgba;
 * getColorFromHex reads the digits left to right in base 16 and checks the total after each one.
 */
#include "jux_common/extensions/hex_color.h"

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

HexColor::HexColor(QStringView text) : QColor(QColor::fromRgba(getColorFromHex(text))) {}

QRgb HexColor::getColorFromHex(QStringView text) {
    QString digits = text.toString().toUpper();
    digits.remove(QLatin1Char('#'));
    // "#f5ebe0" becomes "FFF5EBE0", an opaque colour.
    if (digits.size() == 6) digits.prepend(QStringLiteral("FF"));

    const auto fail = [&text]() {
        return std::invalid_argument("not a hexadecimal colour: \"" +
                                     text.toString().toStdString() + "\"");
    };
    if (digits.isEmpty()) throw fail();
    uint64_t value = 0;
    for (const QChar c : digits) {
        const char16_t unit = c.unicode();
        int digit = 0;
        if (unit >= u'0' && unit <= u'9')
            digit = unit - u'0';
        else if (unit >= u'A' && unit <= u'F')
            digit = unit - u'A' + 10;
        else
            throw fail();
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after every digit, so the sum never leaves 64 bits; leading zeros are accepted,
        // and "000000000F" reads as 15.
        if (value > 0xFFFFFFFFu) throw fail();
    }
    return static_cast<QRgb>(value);
}

// HexColor: a colour read from a hexadecimal text, as bags store their colours ("#f5ebe0").
//
// A HexColor is an ordinary QColor (it derives from it and adds no state), so it can go wherever
// a QColor is expected.
#pragma once

#include <QColor>
#include <QStringView>

class HexColor : public QColor {
  public:
    // The colour of the text, as getColorFromHex reads it.
    // Throws std::invalid_argument when the text is not a hexadecimal colour.
    explicit HexColor(QStringView text);

    // Reads a text as one 32-bit ARGB word (alpha in the top byte, then red, green, blue):
    // letters are taken without regard to case and every "#" is dropped; exactly six digits
    // that are left are RRGGBB and made opaque ("FF" in front); any other count is read as the
    // number it writes, so eight digits are AARRGGBB ("#80FF0000" is half-transparent red) and
    // "#0" is fully transparent black.
    // Throws std::invalid_argument (a format error) when no digit is left, when any other
    // character is left (white space and signs included), or when the number does not fit in
    // 32 bits (more than eight significant digits).
    static QRgb getColorFromHex(QStringView text);
};

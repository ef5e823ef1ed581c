#include "jux_common/extensions/hex_color.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct ColorCase {
    const char* text;
    QRgb argb;
};

TEST(HexColor, ReadsArgbWordsFromHexadecimalTexts) {
    const ColorCase cases[] = {
        {"#f5ebe0", 0xFFF5EBE0},    // six digits are made opaque
        {"#F5EBE0", 0xFFF5EBE0},    // case does not matter
        {"f5ebe0", 0xFFF5EBE0},     // "#" is optional
        {"##f5#ebe0", 0xFFF5EBE0},  // and every "#" is dropped
        {"#80FF0000", 0x80FF0000},  // eight digits: alpha, red, green, blue
        {"#00000000", 0x00000000}, {"#FFFFFFFF", 0xFFFFFFFF},
        {"#000000", 0xFF000000},   {"#0", 0x00000000},          // other counts are read as written
        {"#fff", 0x00000FFF},                                   // no shorthand expansion
        {"#12345", 0x00012345},                                 // five digits stay transparent
        {"#1234567", 0x01234567},  {"#000ABCDEF0", 0xABCDEF0},  // leading zeros do not count
                                                                // against the 32 bits
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(HexColor::getColorFromHex(text), c.argb);
        const HexColor color(text);
        EXPECT_EQ(color.rgba(), c.argb);
        EXPECT_TRUE(color.isValid());
    }
}

TEST(HexColor, IsAnOrdinaryColour) {
    const HexColor halfRed(u"#80FF0000");
    const QColor& asColor = halfRed;
    EXPECT_EQ(asColor.alpha(), 0x80);
    EXPECT_EQ(asColor.red(), 0xFF);
    EXPECT_EQ(asColor.green(), 0);
    EXPECT_EQ(asColor.blue(), 0);
    EXPECT_EQ(QColor(HexColor(u"#f5ebe0")), QColor(0xF5, 0xEB, 0xE0));
    EXPECT_EQ(HexColor(u"#0").alpha(), 0);
    EXPECT_EQ(sizeof(HexColor), sizeof(QColor));
}

TEST(HexColor, NonHexadecimalTextIsAFormatError) {
    const char* const bad[] = {
        "",               // no digits at all
        "#",              //
        "##",             //
        "#f5ebeg",        // a letter beyond F
        "#f5 ebe0",       // white space
        " #f5ebe0",       //
        "#-1",            // a sign
        "#+FF",           //
        "0x10",           // "x"
        "#F5EBE0\n",      //
        "#１２３４５６",  // full-width digits
        "#1FFFFFFFF",     // more than 32 bits
        "#FFFFFFFFFFFFFFFFFFFF",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const QString qtext = QString::fromUtf8(text);
        EXPECT_THROW(HexColor::getColorFromHex(qtext), std::invalid_argument);
        EXPECT_THROW(HexColor{qtext}, std::invalid_argument);
    }
}

}  // namespace

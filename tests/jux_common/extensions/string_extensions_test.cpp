#include "jux_common/extensions/string_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using StringExtensions::comparePL;
using StringExtensions::isSvg;
using StringExtensions::toDouble;
using StringExtensions::toInt;

// expected is the exact result of comparePL(a, b), and the loop also checks the swapped pair
// against its negation.
struct OrderCase {
    const char* a;
    const char* b;
    int expected;
};

// The tables hold Polish letters as UTF-8 literals, and fromUtf8 decodes them into UTF-16
// QStrings.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

TEST(StringExtensionsComparePL, OrdersByPolishAlphabetIgnoringCase) {
    const OrderCase cases[] = {
        // Case never decides.
        {"Ala", "ala", 0},
        {"ĄŻŹĆ", "ążźć", 0},
        {"ŁÓDŹ", "łódź", 0},
        // The shorter text comes first when all compared positions are equal.
        {"ala", "alan", -1},
        {"alan", "ala", 1},
        {"", "", 0},
        {"", "a", -1},
        {"", " ", -1},
        {"", "-", -1},
        {"a", "", 1},
        // Diacritic letters right after their base letter.
        {"Łódź", "Lublin", 1},
        {"Łódź", "Malbork", -1},
        {"ą", "a", 1},
        {"ą", "b", -1},
        {"ćma", "cyna", 1},
        {"ęsi", "fa", -1},
        {"ńa", "na", 1},
        {"śa", "ta", -1},
        // "ż" (44) before "ź" (45), both after "z".
        {"Żary", "Źródła", -1},
        {"Źródła", "Żary", 1},
        {"Zabrze", "Żary", -1},
        {"Zabrze", "Źródła", -1},
        {"ż", "ź", -1},
        // Space before digits before letters.
        {"a1", "aa", -1},
        {"a1", "a ", 1},
        {"a9", "a0", 1},
        {"a ", "a0", -1},
        // Characters outside the table rank below the space and equal each other.
        {"a_", "a ", -1},
        {"a-b", "a.b", 0},
        {"a-b", "a b", -1},
        {"é", " ", -1},
        {"é", "e", -1},
        {"é", "-", 0},
        {"!", "?", 0},
        // "ó" between "o" and "p".
        {"ó", "o", 1},
        {"ó", "p", -1},
        {"kot", "kót", -1},
        {"kóz", "kpa", -1},
        // The rank decides at the first different position, not the length.
        {"b", "aaaa", 1},
        {"zz", "ża", -1},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // EXPECT_EQ against -1, 0 or 1 means comparePL must return exactly these values, not just
        // any number of the right sign.
        EXPECT_EQ(comparePL(u8(c.a), u8(c.b)), c.expected);
        // The order is antisymmetric.
        EXPECT_EQ(comparePL(u8(c.b), u8(c.a)), -c.expected);
    }
}

TEST(StringExtensionsComparePL, RanksFollowTheTableExactly) {
    // A character's rank is its index here: space 0, digits 1 to 10, then the lower-case letters
    // from 'a' at 11 and 'ą' at 12 up to 'ż' at 44 and 'ź' at 45, with q, v and x included.
    const QString table = u8(" 0123456789aąbcćdeęfghijklłmnńoópqrsśtuvwxyzżź");
    // ASSERT stops the test if the literal did not decode to 46 code units, since every rank below
    // would then be off.
    ASSERT_EQ(table.size(), 46);
    for (qsizetype i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        // polishRank takes one UTF-16 code unit and returns its index in the table.
        EXPECT_EQ(StringExtensions::polishRank(table[i].unicode()), i);
    }
    // Upper-case letters have no rank of their own: comparePL lower-cases first.
    EXPECT_EQ(StringExtensions::polishRank(u'A'), -1);
    EXPECT_EQ(StringExtensions::polishRank(u'Ż'), -1);
    // Characters outside the table get -1, below the space's 0, which is why such characters sort
    // before everything ranked.
    EXPECT_EQ(StringExtensions::polishRank(u'é'), -1);
    EXPECT_EQ(StringExtensions::polishRank(u'\t'), -1);
    // Every pair of neighbours in the table compares in table order, in either case.
    for (qsizetype i = 0; i + 1 < table.size(); ++i) {
        const QString lower = table.mid(i, 1);
        const QString next = table.mid(i + 1, 1);
        // Neighbours differ by exactly one rank, so each pair must give -1; for example 'z' (43)
        // against 'ż' (44).
        EXPECT_EQ(comparePL(lower, next), -1) << lower.toStdString();
        // Upper-casing only the left side checks that case is folded before ranking: 'Z' against
        // 'ż' must still give -1.
        EXPECT_EQ(comparePL(lower.toUpper(), next), -1) << lower.toStdString();
    }
}

TEST(StringExtensionsComparePL, SortsAListOfTowns) {
    std::vector<QString> towns = {u8("Źródła"), u8("Malbork"), u8("łódź"), u8("Zabrze"),
                                  u8("Żary"),   u8("Lublin"),  u8("Ełk"),  u8("Opole"),
                                  u8("Ósemka"), u8("Pszów")};
    // The lambda turns the three-way result into the strict less-than that std::sort needs.
    std::sort(towns.begin(), towns.end(),
              [](const QString& a, const QString& b) { return comparePL(a, b) < 0; });
    const std::vector<QString> expected = {u8("Ełk"),   u8("Lublin"), u8("łódź"),  u8("Malbork"),
                                           u8("Opole"), u8("Ósemka"), u8("Pszów"), u8("Zabrze"),
                                           u8("Żary"),  u8("Źródła")};
    // Lower-case 'łódź' lands between Lublin and Malbork, and Ósemka follows Opole: case is
    // ignored and each diacritic letter follows its base letter.
    EXPECT_EQ(towns, expected);
}

TEST(StringExtensionsComparePL, FullCaseMappingAndSurrogates) {
    // "İ" lower-cases to "i" followed by a combining dot (U+0307), which has rank -1.
    EXPECT_EQ(comparePL(u8("İ"), u8("i")), 1);
    // 'İa' maps to 'i', U+0307, 'a'; at the second unit the combining dot (-1) meets 'a' (11), so
    // this pair gives -1, while 'İ' alone is longer after mapping and comes after 'i'.
    EXPECT_EQ(comparePL(u8("İa"), u8("ia")), -1);
    // Code units outside the basic plane are compared one surrogate half at a time.
    EXPECT_EQ(comparePL(u8("😀"), u8("--")), 0);
    // At the second unit the high surrogate (-1) is below the space (0).
    EXPECT_EQ(comparePL(u8("a😀"), u8("a ")), -1);
}

// EXPECT_DOUBLE_EQ compares within a few units in the last place, not bit for bit.
struct DoubleCase {
    const char* text;
    double expected;
};

// Accepted: an optional sign, digits with ordinary spaces before, after or inside them, one comma
// or point, and an optional exponent. Tabs, newlines, no-break spaces, hexadecimal, nan and
// infinity words, and non-ASCII digits turn the whole text into 0.0.
TEST(StringExtensionsToDouble, ParsesDecimalLiteralsWithCommaAndSpaces) {
    const DoubleCase cases[] = {
        {"3,75", 3.75},
        {" 1 234,5 ", 1234.5},
        {"1.5", 1.5},
        {"-2,5", -2.5},
        {"+2,5", 2.5},
        {"1e3", 1000.0},
        {"1E3", 1000.0},
        {"2,5e-1", 0.25},
        {"1e+2", 100.0},
        {".5", 0.5},
        {",5", 0.5},
        {"5.", 5.0},
        {"007", 7.0},
        {"- 4", -4.0},
        {"0", 0.0},
        // Not numbers: 0.0 without a report.
        {"", 0.0},
        {" ", 0.0},
        {"abc", 0.0},
        {"1.2.3", 0.0},
        {"1,2,3", 0.0},
        {"0x10", 0.0},
        {"1e", 0.0},
        {"e3", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"+-1", 0.0},
        {"12abc", 0.0},
        {"nan", 0.0},
        {"NaN", 0.0},
        {"inf", 0.0},
        {"Infinity", 0.0},
        {"-infinity", 0.0},
        {"\t1", 0.0},
        {"1\n", 0.0},
        {"1\xC2\xA0"
         "000",
         0.0},              // a no-break space is not a space
        {"\xD9\xA1", 0.0},  // ARABIC-INDIC DIGIT ONE
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(toDouble(u8(c.text)), c.expected);
    }
}

TEST(StringExtensionsToDouble, OutOfRangeLiteralsRoundLikeStrtod) {
    EXPECT_EQ(toDouble(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(toDouble(u"-1e999"), -std::numeric_limits<double>::infinity());
    // 0,0001e309 is 1e305 once the four leading fractional digits are counted, well below the
    // double maximum near 1.8e308.
    EXPECT_EQ(toDouble(u"0,0001e309"), 0.0001e309);  // fits after all
    // An exponent too large for any integer type is still read, and gives infinity.
    EXPECT_EQ(toDouble(u"1e99999999999999999999"), std::numeric_limits<double>::infinity());
    const double tiny = toDouble(u"1e-999");
    EXPECT_EQ(tiny, 0.0);
    // signbit tells +0.0 from -0.0, which compare equal; the text's sign carries into the
    // underflowed zero.
    EXPECT_FALSE(std::signbit(tiny));
    EXPECT_TRUE(std::signbit(toDouble(u"-1e-999")));
    // A zero mantissa stays zero however large the exponent.
    EXPECT_EQ(toDouble(u"0e999"), 0.0);
    // The first significant digit decides between overflow and underflow.
    EXPECT_EQ(toDouble(u"0,01e311"), std::numeric_limits<double>::infinity());
    // 100000e-330 is 1e-325, below the smallest subnormal near 4.9e-324.
    EXPECT_EQ(toDouble(u"100000e-330"), 0.0);
    // 0,000001e314 is exactly 1e308, which fits.
    EXPECT_EQ(toDouble(u"0,000001e314"), 1e308);
}

// expected is int64_t so the clamping cases can name that type's limits.
struct IntCase {
    const char* text;
    int64_t expected;
};

// Halves go away from zero in both directions, so 2,5 gives 3 and -2.5 gives -3. Other values go
// to the nearest integer, and unreadable text, nan and inf give 0.
TEST(StringExtensionsToInt, RoundsHalvesAwayFromZero) {
    const IntCase cases[] = {
        {"2,5", 3},
        {"-2.5", -3},
        {"7,5", 8},
        {"7,49", 7},
        {"-7,49", -7},
        {"0,5", 1},
        {"-0,5", -1},
        {"0,4999", 0},
        {"abc", 0},
        {"", 0},
        {"1 000", 1000},
        {"12", 12},
        {"-0", 0},
        {"1e3", 1000},
        {"9007199254740993", 9007199254740992},  // the nearest double
        {"nan", 0},
        {"inf", 0},
        // Beyond the range of int64_t: the nearest limit.
        {"1e300", std::numeric_limits<int64_t>::max()},
        {"-1e300", std::numeric_limits<int64_t>::min()},
        {"1e999", std::numeric_limits<int64_t>::max()},
        {"-1e999", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854774784", 9223372036854774784LL},  // the largest double below 2^63
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toInt(u8(c.text)), c.expected);
    }
}

// A minimal accepted icon; the tests below break one condition at a time.
constexpr const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
    R"(<path d="M0 0h24v24H0z"/></svg>)";

// name labels each case in the failure trace, since the texts are too long to read there.
struct SvgCase {
    const char* name;
    const char* text;
    bool expected;
};

// Accepted icons have a root named svg whose default namespace is the SVG one, with viewBox, width
// and height attributes in exact case. They also need a path, circle, rect, ellipse, line, polygon
// or text element somewhere below the root, told by local name. Malformed XML, the nested-entity
// document, a lone polyline and empty or non-XML text are rejected.
TEST(StringExtensionsIsSvg, AcceptsOnlyPlausibleIcons) {
    const SvgCase cases[] = {
        {"minimal", kGoodSvg, true},
        {"path nested several groups deep",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
         R"(<g><g id="a"><g><path d="M1 1L9 9" stroke="black"/></g></g></g></svg>)",
         true},
        {"each shape kind: circle",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
         R"(<circle cx="5" cy="5" r="4"/></svg>)",
         true},
        {"rect with other namespaces declared",
         R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
         R"(viewBox="0 0 10 10" width="1em" height="1em"><defs/><rect width="5" height="5"/>)"
         R"(</svg>)",
         true},
        {"ellipse",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
         R"(<ellipse cx="5" cy="5" rx="4" ry="2"/></svg>)",
         true},
        {"line",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
         R"(<line x1="0" y1="0" x2="9" y2="9" stroke="red"/></svg>)",
         true},
        {"polygon",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
         R"(<polygon points="0,0 9,0 9,9"/></svg>)",
         true},
        {"missing viewBox",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg>)",
         false},
        {"viewBox in the wrong case",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewbox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg>)",
         false},
        {"missing width",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg>)",
         false},
        {"missing height",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg>)",
         false},
        {"only g and polyline below the root",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
         R"(<g><polyline points="0,0 5,5 9,0" stroke="black"/></g></svg>)",
         false},
        {"no element below the root",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10"/>)",
         false},
        {"wrong namespace",
         R"(<svg xmlns="http://www.w3.org/2000/svg/" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg>)",
         false},
        {"missing namespace",
         R"(<svg viewBox="0 0 24 24" width="24" height="24"><path d="M0 0h24v24H0z"/></svg>)",
         false},
        {"prefixed namespace only",
         R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" )"
         R"(height="24"><svg:path d="M0 0h24v24H0z"/></svg:svg>)",
         false},
        {"root is not svg",
         R"(<html xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></html>)",
         false},
        {"shape is the root's sibling", R"(<svg/><path/>)", false},
        {"malformed: unclosed root",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/>)",
         false},
        {"malformed: mismatched tag",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"></g></svg>)",
         false},
        {"malformed: text after the root",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg>x)",
         false},
        {"malformed: two roots",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="M0 0h24v24H0z"/></svg><svg/>)",
         false},
        {"malformed: undefined entity",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<path d="&bad;"/></svg>)",
         false},
        {"entity expansion bomb",
         R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">)"
         R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
         R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
         R"(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">)"
         R"(]><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" )"
         R"(height="24"><text>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</text></svg>)",
         false},
        {"default and prefixed declarations together",
         R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:svg="http://www.w3.org/2000/svg" )"
         R"(viewBox="0 0 24 24" width="24" height="24"><svg:path d="M0 0h24v24H0z"/></svg>)",
         true},
        {"shape told by its local name whatever its namespace",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
         R"(<g><x:rect xmlns:x="urn:example"/></g></svg>)",
         true},
        {"empty text", "", false},
        {"white space only", "  \n", false},
        {"not XML at all", "hello", false},
    };
    for (const SvgCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSvg(u8(c.text)), c.expected);
    }
}

// A text element alone meets the shape condition, and its Polish content is decoded from UTF-8 by
// u8.
TEST(StringExtensionsIsSvg, TextElementCountsAsAShape) {
    const QString svg =
        u8(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10" width="40" height="10">)"
           R"(<text x="0" y="9">Łódź</text></svg>)");
    EXPECT_TRUE(isSvg(svg));
}

}  // namespace

#include "jux_common/extensions/string_extensions.h"

#include <QByteArray>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace StringExtensions {

int polishRank(char16_t unit) {
    // Ranks follow the table of the Polish alphabet as the records order names: space, digits,
    // then the letters with each diacritic letter right after its base letter, and "ż" before
    // "ź" as the service's own ordering has it.
    if (unit == u' ') return 0;
    // Digits take ranks 1 to 10, so "0" is 1 and "9" is 10, and the letters start at 11 right
    // after them.
    if (unit >= u'0' && unit <= u'9') return 1 + (unit - u'0');
    switch (unit) {
        case u'a':
            return 11;
        case u'ą':
            return 12;
        case u'b':
            return 13;
        case u'c':
            return 14;
        case u'ć':
            return 15;
        case u'd':
            return 16;
        case u'e':
            return 17;
        case u'ę':
            return 18;
        case u'f':
            return 19;
        case u'g':
            return 20;
        case u'h':
            return 21;
        case u'i':
            return 22;
        case u'j':
            return 23;
        case u'k':
            return 24;
        case u'l':
            return 25;
        case u'ł':
            return 26;
        case u'm':
            return 27;
        case u'n':
            return 28;
        case u'ń':
            return 29;
        case u'o':
            return 30;
        case u'ó':
            return 31;
        case u'p':
            return 32;
        case u'q':
            return 33;
        case u'r':
            return 34;
        case u's':
            return 35;
        case u'ś':
            return 36;
        case u't':
            return 37;
        case u'u':
            return 38;
        case u'v':
            return 39;
        case u'w':
            return 40;
        case u'x':
            return 41;
        case u'y':
            return 42;
        case u'z':
            return 43;
        case u'ż':
            return 44;
        case u'ź':
            return 45;
        // Upper-case letters land here too, so a caller has to lower-case first, as comparePL
        // does.
        default:
            return -1;
    }
}

int comparePL(QStringView a, QStringView b) {
    // Whole strings are lower-cased before the loop because full case mapping can change a text's
    // length, so positions are counted in the lower-cased texts, not in the originals.
    const QString lowerA = a.toString().toLower();
    const QString lowerB = b.toString().toLower();
    const qsizetype common = std::min(lowerA.size(), lowerB.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int rankA = polishRank(lowerA[i].unicode());
        const int rankB = polishRank(lowerB[i].unicode());
        // The first differing rank decides: "ab" against "ąa" compares a (11) with ą (12) and
        // gives -1.
        if (rankA != rankB) return rankA > rankB ? 1 : -1;
    }
    // Every common position is equal here: "ab" against "abc" gives -1, because the shorter text
    // comes first.
    if (lowerA.size() == lowerB.size()) return 0;
    return lowerA.size() > lowerB.size() ? 1 : -1;
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the literal grammar of toDouble and, when it holds, finds the decimal exponent of the
// first significant digit (0 for "5", 2 for "123", -1 for ".5"), which tells an overflow from an
// underflow when the value does not fit a double. The exponent saturates instead of overflowing.
struct Literal {
    bool valid = false;
    bool zero = true;
    int64_t leadingExponent = 0;
};

Literal scanLiteral(const std::string& s) {
    // Exponent digits stop growing at one billion, far beyond any double's range, so
    // "1e99999999999" cannot overflow int64_t and still reads as too large.
    constexpr int64_t kCap = 1'000'000'000;
    Literal literal;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    const size_t intDigits = i - intStart;
    size_t fracStart = i;
    size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        fracStart = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fracDigits = i - fracStart;
    }
    if (intDigits + fracDigits == 0) return literal;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        const size_t expStart = i;
        while (i < s.size() && isDigit(s[i])) {
            exponent = std::min(kCap, exponent * 10 + (s[i] - '0'));
            ++i;
        }
        // An "e" with no digits after it, as in "1e" or "1e+", makes the text invalid.
        if (i == expStart) return literal;
        if (negative) exponent = -exponent;
    }
    // Any character left over, such as a second point or a letter, invalidates the whole text.
    if (i != s.size()) return literal;
    literal.valid = true;
    for (size_t k = 0; k < intDigits; ++k) {
        if (s[intStart + k] != '0') {
            literal.zero = false;
            // For "0012e3" the first nonzero digit has index 2 of 4 integer digits, so its
            // exponent is 4-2-1+3 = 4.
            literal.leadingExponent = static_cast<int64_t>(intDigits - k - 1) + exponent;
            return literal;
        }
    }
    for (size_t k = 0; k < fracDigits; ++k) {
        if (s[fracStart + k] != '0') {
            literal.zero = false;
            // For "0.005e2" the first nonzero fraction digit has index 2, giving -(2+1)+2 = -1.
            literal.leadingExponent = -static_cast<int64_t>(k + 1) + exponent;
            return literal;
        }
    }
    // No nonzero digit was found, so zero stays true and the exponent stays 0.
    return literal;
}

}  // namespace

double toDouble(QStringView text) {
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Spaces are dropped anywhere, so "1 234" reads as 1234. A non-ASCII unit ends the parse
        // at once with 0.0.
        if (unit == u' ') continue;
        if (unit > 0x7F) return 0.0;
        ascii.push_back(unit == u',' ? '.' : static_cast<char>(unit));
    }
    const Literal literal = scanLiteral(ascii);
    if (!literal.valid) return 0.0;

    // from_chars reads the C locale's grammar whatever the process locale is, but takes no "+".
    const bool negative = ascii.front() == '-';
    const char* first = ascii.data() + (ascii.front() == '+' ? 1 : 0);
    const char* last = ascii.data() + ascii.size();
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // When the first significant digit sits at 10^0 or above, an out-of-range result is an
        // overflow. "1e999" has leading exponent 999 and gives infinity, while "1e-999" has -999
        // and falls to a zero of its sign.
        if (!literal.zero && literal.leadingExponent >= 0)
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    // The scan has already checked the grammar, so this only covers from_chars failing in another
    // way or stopping before the end.
    if (error != std::errc() || end != last) return 0.0;
    return value;
}

int64_t toInt(QStringView text) {
    const double value = toDouble(text);
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);  // halves away from zero
    // 2^63 is exact in a double; every double below it and at or above -2^63 fits int64_t.
    constexpr double kLimit = 9223372036854775808.0;
    // For "1e19" the rounded value is at least 2^63 and gives INT64_MAX, and an infinity lands
    // here too.
    if (rounded >= kLimit) return std::numeric_limits<int64_t>::max();
    // -2^63 itself passes this test and converts exactly.
    if (rounded < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

bool isSvg(const QString& text) {
    static const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
    try {
        const QByteArray bytes = text.toUtf8();
        // The empty text has no root element, so it fails before any parsing.
        if (bytes.isEmpty()) return false;

        QXmlStreamReader xml(bytes);
        bool rootSeen = false;
        bool shapeSeen = false;
        while (!xml.atEnd()) {
            // Only start tags matter; text, comments and end tags are skipped.
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            // The first start tag is the root. All root checks run once, and any failure ends the
            // whole check at once.
            if (!rootSeen) {
                rootSeen = true;
                if (xml.name() != u"svg") return false;
                bool defaultNamespace = false;
                for (const QXmlStreamNamespaceDeclaration& declaration :
                     xml.namespaceDeclarations()) {
                    // Only an unprefixed declaration counts, so xmlns:svg on its own leaves
                    // defaultNamespace false.
                    if (declaration.prefix().isEmpty() &&
                        declaration.namespaceUri() == kSvgNamespace)
                        defaultNamespace = true;
                }
                if (!defaultNamespace) return false;
                const QXmlStreamAttributes attributes = xml.attributes();
                if (!attributes.hasAttribute(QStringLiteral("viewBox")) ||
                    !attributes.hasAttribute(QStringLiteral("height")) ||
                    !attributes.hasAttribute(QStringLiteral("width")))
                    return false;
                continue;
            }
            // Every later start tag, at any depth, is compared by local name, and one match is
            // enough.
            const QStringView name = xml.name();
            if (name == u"rect" || name == u"circle" || name == u"ellipse" || name == u"line" ||
                name == u"polygon" || name == u"path" || name == u"text")
                shapeSeen = true;
        }
        // A malformed document also ends the loop, reaching atEnd with hasError set, so the error
        // test has to come after the loop.
        if (xml.hasError() || !rootSeen || !shapeSeen) return false;

        // The renderer parses the same UTF-8 bytes a second time, because the structural checks
        // above do not prove it can draw them.
        QSvgRenderer renderer(bytes);
        return renderer.isValid();
    } catch (...) {
        // Only allocation failures can get here; an icon that cannot be checked is not accepted.
        return false;
    }
}

}  // namespace StringExtensions

// StringExtensions: the text helpers shared by the records and the screens.
//
// All functions are pure: they keep no state, never throw and may be called from any thread.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace StringExtensions {

// Orders two names by the Polish alphabet, ignoring case: -1 when a comes first, 1 when b comes
// first, 0 when they are equal; never any other number.
//
// Both texts are lower-cased with full Unicode case mapping (so "Ż" equals "ż" and a text may grow,
// "İ" becoming "i" plus a combining dot), then compared one UTF-16 code unit at a time by rank:
//   space, "0"-"9", a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ż ź
// ("ż" before "ź"). Every other code unit - punctuation, "é", a surrogate half - has the one rank
// -1, below the space, so any two of them are equal ("a-b" equals "a.b"). When the shorter text
// runs out with all positions equal, the shorter text comes first.
int comparePL(QStringView a, QStringView b);

// The rank of one code unit in the Polish ordering above (0 to 45), or -1 when it has none.
// The code unit is taken as it is: upper-case letters have rank -1.
int polishRank(char16_t unit);

// Reads a number typed by a user: every "," becomes "." and every space (U+0020) is dropped, and
// what is left must be a decimal floating-point literal in ASCII:
//   [+|-] digits [. [digits]] [(e|E) [+|-] digits]   or   [+|-] . digits [(e|E) [+|-] digits]
// e.g. "3,75" -> 3.75, " 1 234,5 " -> 1234.5, "1e3" -> 1000, ".5" -> 0.5, "5." -> 5.
// Anything else gives 0.0 without a report: the empty text, "abc", "1.2.3", "0x10", "1e",
// the words "nan" and "inf"/"infinity", other white space (tabs, no-break spaces) and non-ASCII
// digits. The result never depends on the process locale.
// A literal too large for a double gives +/-infinity (as "1e999" does); one too small gives a
// zero of its sign, as strtod rounds them.
double toDouble(QStringView text);

// toDouble of the text rounded to the nearest whole number, halves away from zero
// ("2,5" -> 3, "-2.5" -> -3, "7,5" -> 8, "abc" -> 0, "1 000" -> 1000).
// A value beyond the range of int64_t - including the infinity of "1e999" - gives the nearest
// limit, INT64_MAX or INT64_MIN; a not-a-number value (toDouble never gives one) would give 0.
int64_t toInt(QStringView text);

// Whether the text is an SVG picture that a location icon may use. All must hold:
//  1. the text is a well-formed XML document;
//  2. the root element's local name is "svg";
//  3. the root declares the default namespace exactly: xmlns="http://www.w3.org/2000/svg"
//     (a prefixed declaration such as xmlns:svg="..." alone, or none, fails);
//  4. the root has unprefixed "viewBox", "height" and "width" attributes (any values);
//  5. some element below the root, at any depth, has the local name rect, circle, ellipse,
//     line, polygon, path or text;
//  6. the Qt SVG renderer accepts the text.
// Every failure gives false; the function never throws. The text is read as UTF-8 by both the
// XML check and the renderer, so they always see the same bytes.
bool isSvg(const QString& text);

}  // namespace StringExtensions

/*
 * Formats dates by padding DateTime's own fields. It compares and shifts dates by rebuilding them
 * from civil parts through DateTime::local, and moves to a week's ends by whole multiples of a day
 * in milliseconds. Polish texts are looked up in fixed tables through pick, which maps numbers
 * from 1 onward to entries and rejects any outside a table.
 */
#include "jux_common/extensions/date_time_extensions.h"

#include <chrono>
#include <cstdlib>

namespace DateTimeExtensions {

namespace {

// 86,400,000 milliseconds in 24 hours.
constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// "%04d" of a year: four digits for 0-9999, the full number with its sign otherwise.
QString yearText(int year) {
    // Negated as int64 so that the most negative int does not overflow; -5 gives "-5", without
    // padding.
    if (year < 0) return QStringLiteral("-") + QString::number(-static_cast<int64_t>(year));
    // 7 gives "0007", 12345 gives "12345".
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

template <size_t N>
QString pick(const char16_t* const (&texts)[N], int number) {
    // N is the table's length taken from its type, so the bound always matches the table: 3 gives
    // texts[2], while 0 or N + 1 gives the empty text.
    if (number < 1 || number > static_cast<int>(N)) return QString();
    return QString::fromUtf16(texts[number - 1]);
}

// Each table runs in order from number 1: January to December for the months, and Monday to Sunday
// for the days.
constexpr const char16_t* kMonthNames[] = {u"Styczeń",  u"Luty",        u"Marzec",   u"Kwiecień",
                                           u"Maj",      u"Czerwiec",    u"Lipiec",   u"Sierpień",
                                           u"Wrzesień", u"Październik", u"Listopad", u"Grudzień"};
constexpr const char16_t* kMonthGenitives[] = {
    u"stycznia", u"lutego",   u"marca",    u"kwietnia",     u"maja",      u"czerwca",
    u"lipca",    u"sierpnia", u"września", u"października", u"listopada", u"grudnia"};
constexpr const char16_t* kMonthSymbols[] = {u"I",   u"II",   u"III", u"IV", u"V",  u"VI",
                                             u"VII", u"VIII", u"IX",  u"X",  u"XI", u"XII"};
constexpr const char16_t* kDayNames[] = {u"poniedziałek", u"wtorek", u"środa",    u"czwartek",
                                         u"piątek",       u"sobota", u"niedziela"};

}  // namespace

QString dateTimeFormat(const DateTime& d) {
    return dateFormat(d) + QLatin1Char(' ') + twoDigits(d.hour()) + QLatin1Char(':') +
           twoDigits(d.minute()) + QLatin1Char(':') + twoDigits(d.second());
}

QString dateFormat(const DateTime& d) {
    return yearText(d.year()) + QLatin1Char('-') + twoDigits(d.month()) + QLatin1Char('-') +
           twoDigits(d.day());
}

int compareDate(const DateTime& a, const DateTime& b) {
    if (a.year() != b.year()) return a.year() < b.year() ? -1 : 1;
    if (a.month() != b.month()) return a.month() < b.month() ? -1 : 1;
    if (a.day() != b.day()) return a.day() < b.day() ? -1 : 1;
    return 0;
}

DateTime addMonths(const DateTime& d) {
    // December gives month 13, which DateTime::local carries into January of the next year.
    return DateTime::local(d.year(), d.month() + 1, d.day());
}

DateTime subMonths(const DateTime& d) {
    // January gives month 0, which is carried back into December of the year before.
    return DateTime::local(d.year(), d.month() - 1, d.day());
}

DateTime addYears(const DateTime& d) {
    return DateTime::local(d.year() + 1, d.month(), d.day());
}

DateTime subYears(const DateTime& d) {
    return DateTime::local(d.year() - 1, d.month(), d.day());
}

DateTime firstDayOfWeek(const DateTime& d) {
    // Weekday 1 is Monday: a Wednesday (3) moves back 2 x 86,400,000 ms, and a Monday does not
    // move.
    return d.subtract(std::chrono::milliseconds((d.weekday() - 1) * kMsPerDay));
}

DateTime lastDayOfWeek(const DateTime& d) {
    // A Wednesday moves forward 4 days, and a Sunday (7) does not move.
    return d.add(std::chrono::milliseconds((7 - d.weekday()) * kMsPerDay));
}

DateTime lastDayOfMonth(const DateTime& d) {
    // Day 0 of the next month is the last day of this one.
    if (d.month() == 12) return DateTime::local(d.year() + 1, 1, 0);
    return DateTime::local(d.year(), d.month() + 1, 0);
}

QString monthName(int month) {
    return pick(kMonthNames, month);
}

QString monthGenitive(int month) {
    return pick(kMonthGenitives, month);
}

QString monthSymbol(int month) {
    return pick(kMonthSymbols, month);
}

QString calendarDayFullName(int weekday) {
    return pick(kDayNames, weekday);
}

QString calendarDayName(int weekday) {
    // left counts UTF-16 units; every letter in the day names is one unit, so "środa" gives "śro".
    return calendarDayFullName(weekday).left(3);
}

QString monthName(const DateTime& d) {
    return monthName(d.month());
}

QString monthSymbol(const DateTime& d) {
    return monthSymbol(d.month());
}

QString calendarDayName(const DateTime& d) {
    return calendarDayName(d.weekday());
}

QString calendarDayFullName(const DateTime& d) {
    return calendarDayFullName(d.weekday());
}

QString calendarText(const DateTime& d) {
    return QString::number(d.day()) + QLatin1Char('\n') + monthSymbol(d.month());
}

QString calendarFullText(const DateTime& d) {
    return QString::number(d.day()) + QLatin1Char(' ') + monthGenitive(d.month()) +
           QLatin1Char(' ') + QString::number(d.year());
}

QString calendarComment(const DateTime& d) {
    // Integer division truncates toward zero, as the count of whole days must.
    const int64_t days = d.difference(DateTime::now()).count() / kMsPerDay;
    // 47 hours ahead gives n = 1, so "pozostało 2 dni"; 23 hours ahead gives n = 0, which takes
    // the other branch and gives "upłynęło 0 dni".
    if (days >= 1) return QStringLiteral("pozostało %1 dni").arg(days + 1);
    return QStringLiteral("upłynęło %1 dni").arg(-days);
}

}  // namespace DateTimeExtensions

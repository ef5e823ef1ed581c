/*
 * Checks the DateTimeExtensions helpers: fixed text formats, date comparison, month and year
 * steps, month and week bounds, Polish month and weekday names, and the day-count comment relative
 * to the clock. The fixture keeps every test in the Warsaw zone, so local values fall under its
 * summer-time rules. Two kinds of arithmetic are tested separately. Month and year steps work on
 * calendar fields and give local midnight. Week bounds and the day count move or measure by exact
 * 24-hour spans of real time, so summer-time changes show in their results.
 */
#include "jux_common/extensions/date_time_extensions.h"

#include <gtest/gtest.h>

#include <chrono>

#include "jux_common/classes/core/clock.h"
#include "tz_guard.h"

namespace {

using namespace DateTimeExtensions;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;

// Civil fields of a value as "yyyy-MM-dd HH:mm:ss.zzz", for readable comparisons.
std::string civil(const DateTime& d) {
    // dateTimeFormat stops at whole seconds, so the milliseconds are appended padded to three
    // digits: 5 ms becomes ".005".
    return (dateTimeFormat(d) + QStringLiteral(".%1").arg(d.millisecond(), 3, 10, QLatin1Char('0')))
        .toStdString();
}

class DateTimeExtensionsTest : public ::testing::Test {
  protected:
    // tz_ is built before and destroyed after each test body, so every test here sees
    // Europe/Warsaw as the local zone.
    TzGuard tz_{"Europe/Warsaw"};
};

TEST_F(DateTimeExtensionsTest, FixedTextsWriteTheValuesOwnFields) {
    EXPECT_EQ(dateTimeFormat(DateTime::local(2025, 1, 1)), u"2025-01-01 00:00:00");
    EXPECT_EQ(dateTimeFormat(DateTime::local(2024, 3, 5, 7, 8, 9)), u"2024-03-05 07:08:09");
    // The 999 milliseconds are not written, because the format stops at seconds.
    EXPECT_EQ(dateTimeFormat(DateTime::local(2024, 12, 31, 23, 59, 59, 999)),
              u"2024-12-31 23:59:59");
    EXPECT_EQ(dateFormat(DateTime::local(2024, 3, 5, 7, 8, 9)), u"2024-03-05");
    // No conversion: a UTC value is written in UTC, a local one in local time.
    const DateTime utc = DateTime::utc(2024, 7, 1, 22, 30);
    EXPECT_EQ(dateTimeFormat(utc), u"2024-07-01 22:30:00");
    // In July Warsaw is UTC+2, so 22:30 UTC is 00:30 local on the next day, and the date moves
    // with it.
    EXPECT_EQ(dateTimeFormat(utc.toLocal()), u"2024-07-02 00:30:00");
    EXPECT_EQ(dateFormat(utc.toLocal()), u"2024-07-02");
    // The records' default time stamp and years beyond four digits.
    EXPECT_EQ(dateTimeFormat(DateTime::yearZero()), u"0000-01-01 00:00:00");
    // Years are padded to four digits but never cut: 987 becomes 0987, 12345 keeps five digits,
    // and -1 is written with its sign and no padding.
    EXPECT_EQ(dateFormat(DateTime::local(987, 6, 5)), u"0987-06-05");
    EXPECT_EQ(dateFormat(DateTime::local(12345, 6, 5)), u"12345-06-05");
    EXPECT_EQ(dateFormat(DateTime::utc(-1, 6, 5)), u"-1-06-05");
}

TEST_F(DateTimeExtensionsTest, CompareDateIgnoresTheTimeOfDay) {
    struct Case {
        DateTime a, b;
        // The sign of a against b by calendar date: -1 for an earlier day, 0 for the same day, 1
        // for a later day.
        int expected;
    };
    // The first case is 23 hours 59 minutes apart and still compares equal. The next is one minute
    // apart across midnight and compares as earlier.
    const Case cases[] = {
        {DateTime::local(2024, 3, 5, 23, 59), DateTime::local(2024, 3, 5, 0, 0), 0},
        {DateTime::local(2024, 3, 5, 23, 59), DateTime::local(2024, 3, 6, 0, 0), -1},
        {DateTime::local(2024, 3, 6), DateTime::local(2024, 3, 5, 23, 59), 1},
        {DateTime::local(2024, 2, 28), DateTime::local(2024, 3, 1), -1},
        {DateTime::local(2023, 12, 31), DateTime::local(2024, 1, 1), -1},
        {DateTime::local(2025, 1, 1), DateTime::local(2024, 12, 31), 1},
        {DateTime::local(2024, 5, 1), DateTime::local(2024, 4, 30), 1},
        // Each value is read in its own fields: 23:30 UTC on the 5th is the 6th in Warsaw.
        {DateTime::utc(2024, 3, 5, 23, 30), DateTime::local(2024, 3, 6, 8), -1},
        {DateTime::utc(2024, 3, 5, 23, 30).toLocal(), DateTime::local(2024, 3, 6, 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(civil(c.a) + " vs " + civil(c.b));
        EXPECT_EQ(compareDate(c.a, c.b), c.expected);
        // Swapping the arguments must flip the sign, and equal dates must give 0 both ways.
        EXPECT_EQ(compareDate(c.b, c.a), -c.expected);
    }
}

TEST_F(DateTimeExtensionsTest, MonthAndYearStepsRunOverWithoutClamping) {
    struct Case {
        const char* name;
        // A plain function pointer lets one table hold the four steps, each taking one value and
        // returning the stepped one.
        DateTime (*step)(const DateTime&);
        DateTime from;
        const char* expected;
    };
    // A step keeps the day number and lets it run past the end of the target month. 30 January
    // 2023 plus a month is 30 February, two days past the 28th, so 2 March. 31 March 2023 minus a
    // month is 31 February, so 3 March. 29 February 2024 plus a year becomes 1 March 2025.
    const Case cases[] = {
        {"addMonths 30 Jan 2023", addMonths, DateTime::local(2023, 1, 30), "2023-03-02"},
        {"addMonths 31 Jan 2023", addMonths, DateTime::local(2023, 1, 31), "2023-03-03"},
        {"addMonths 31 Jan 2024 (leap)", addMonths, DateTime::local(2024, 1, 31), "2024-03-02"},
        {"addMonths 15 Dec 2023", addMonths, DateTime::local(2023, 12, 15), "2024-01-15"},
        {"addMonths 31 Dec 2023", addMonths, DateTime::local(2023, 12, 31), "2024-01-31"},
        {"addMonths 31 Mar", addMonths, DateTime::local(2024, 3, 31), "2024-05-01"},
        {"subMonths 15 Jan 2024", subMonths, DateTime::local(2024, 1, 15), "2023-12-15"},
        {"subMonths 31 Mar 2023", subMonths, DateTime::local(2023, 3, 31), "2023-03-03"},
        {"subMonths 31 Mar 2024 (leap)", subMonths, DateTime::local(2024, 3, 31), "2024-03-02"},
        {"subMonths 31 May", subMonths, DateTime::local(2024, 5, 31), "2024-05-01"},
        {"addYears 29 Feb 2024", addYears, DateTime::local(2024, 2, 29), "2025-03-01"},
        {"addYears 31 Dec", addYears, DateTime::local(2024, 12, 31), "2025-12-31"},
        {"subYears 29 Feb 2024", subYears, DateTime::local(2024, 2, 29), "2023-03-01"},
        {"subYears 1 Jan", subYears, DateTime::local(2024, 1, 1), "2023-01-01"},
        {"subYears to year 0", subYears, DateTime::local(1, 6, 1), "0000-06-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime result = c.step(c.from);
        EXPECT_EQ(dateFormat(result).toStdString(), c.expected);
        // mid(11) skips the eleven characters of "yyyy-MM-dd " and leaves the time part, which
        // must be midnight.
        EXPECT_EQ(dateTimeFormat(result).mid(11), u"00:00:00");
        EXPECT_FALSE(result.isUtc());
    }
}

TEST_F(DateTimeExtensionsTest, StepsDropTheTimeOfDayAndGiveLocalMidnight) {
    const DateTime from = DateTime::local(2024, 3, 30, 18, 45, 12, 345);
    EXPECT_EQ(civil(addMonths(from)), "2024-04-30 00:00:00.000");
    // 30 February 2024 is one day past the 29th, so it becomes 1 March.
    EXPECT_EQ(civil(subMonths(from)), "2024-03-01 00:00:00.000");  // 30 Feb runs over
    EXPECT_EQ(civil(addYears(from)), "2025-03-30 00:00:00.000");
    EXPECT_EQ(civil(subYears(from)), "2023-03-30 00:00:00.000");
    // A UTC value steps from its own fields and gives local midnight.
    const DateTime utc = DateTime::utc(2024, 1, 31, 23, 30);
    // The UTC value's own fields say 31 January, although in Warsaw it is already 1 February
    // 00:30. Stepping from 31 January gives 31 February, which runs over to 2 March.
    EXPECT_EQ(civil(addMonths(utc)), "2024-03-02 00:00:00.000");
    EXPECT_FALSE(addMonths(utc).isUtc());
    // The result is local midnight of 2 March, still in winter time, so the offset is 3600.
    EXPECT_EQ(addMonths(utc).offsetSeconds(), 3600);
}

TEST_F(DateTimeExtensionsTest, LastDayOfMonth) {
    struct Case {
        DateTime from;
        const char* expected;
    };
    // 1900 is a century year not divisible by 400 and gets 28 days, while 2000 gets 29. The March
    // and October cases have a summer-time change inside the month and must still land on the
    // right date.
    const Case cases[] = {
        {DateTime::local(2024, 2, 10), "2024-02-29"},
        {DateTime::local(2023, 2, 10), "2023-02-28"},
        {DateTime::local(2023, 12, 5), "2023-12-31"},
        {DateTime::local(2023, 12, 31, 23, 59), "2023-12-31"},
        {DateTime::local(2024, 1, 1), "2024-01-31"},
        {DateTime::local(2024, 4, 30), "2024-04-30"},
        {DateTime::local(2024, 3, 31, 12), "2024-03-31"},   // summer time starts that day
        {DateTime::local(2024, 10, 15, 12), "2024-10-31"},  // and ends in that month
        {DateTime::local(1900, 2, 1), "1900-02-28"},
        {DateTime::local(2000, 2, 1), "2000-02-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(civil(c.from));
        const DateTime last = lastDayOfMonth(c.from);
        EXPECT_EQ(dateFormat(last).toStdString(), c.expected);
        // The result is at midnight whatever the time of day in from.
        EXPECT_EQ(dateTimeFormat(last).mid(11), u"00:00:00");
    }
}

TEST_F(DateTimeExtensionsTest, WeekBoundsAreMondayAndSundayAtTheSameTime) {
    struct Case {
        DateTime from;
        const char* monday;
        const char* sunday;
    };
    // The time of day is kept. In each midnight case the Sunday end is before that day's 02:00 or
    // 03:00 change, or the whole week is on one side of it, so no shift appears.
    const Case cases[] = {
        // A Sunday: the Monday six days earlier, and the same Sunday.
        {DateTime::local(2024, 3, 10, 9, 15, 30, 250), "2024-03-04 09:15:30.250",
         "2024-03-10 09:15:30.250"},
        // A Monday: itself and the Sunday six days later.
        {DateTime::local(2024, 3, 4), "2024-03-04 00:00:00.000", "2024-03-10 00:00:00.000"},
        // Across the end of a month and of a year.
        {DateTime::local(2024, 3, 1, 12), "2024-02-26 12:00:00.000", "2024-03-03 12:00:00.000"},
        {DateTime::local(2025, 1, 1, 8), "2024-12-30 08:00:00.000", "2025-01-05 08:00:00.000"},
        {DateTime::local(2023, 12, 31), "2023-12-25 00:00:00.000", "2023-12-31 00:00:00.000"},
        // Midnight values in the weeks of the summer-time changes land on the right days.
        {DateTime::local(2024, 3, 25), "2024-03-25 00:00:00.000", "2024-03-31 00:00:00.000"},
        {DateTime::local(2024, 3, 31), "2024-03-25 00:00:00.000", "2024-03-31 00:00:00.000"},
        {DateTime::local(2024, 10, 21), "2024-10-21 00:00:00.000", "2024-10-27 00:00:00.000"},
        {DateTime::local(2024, 10, 27), "2024-10-21 00:00:00.000", "2024-10-27 00:00:00.000"},
        {DateTime::local(2024, 4, 1), "2024-04-01 00:00:00.000", "2024-04-07 00:00:00.000"},
        {DateTime::local(2024, 10, 28), "2024-10-28 00:00:00.000", "2024-11-03 00:00:00.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(civil(c.from));
        const DateTime monday = firstDayOfWeek(c.from);
        const DateTime sunday = lastDayOfWeek(c.from);
        EXPECT_EQ(civil(monday), c.monday);
        EXPECT_EQ(civil(sunday), c.sunday);
        EXPECT_EQ(monday.weekday(), 1);
        // weekday() numbers Monday 1 and Sunday 7, so both results must land on those days.
        EXPECT_EQ(sunday.weekday(), 7);
        EXPECT_FALSE(monday.isUtc());
    }
}

TEST_F(DateTimeExtensionsTest, WeekBoundsMoveByWholeDaysOf24HoursAcrossSummerTimeChanges) {
    // The moves are exact multiples of 24 hours, so across a change of the clocks the time of
    // day shifts by the hour of the change.
    const DateTime springSunday = DateTime::local(2024, 3, 31, 12);  // after 02:00 -> 03:00
    // Noon on 31 March is summer time, UTC+2. 144 hours earlier is 10:00 UTC on 25 March, which
    // reads 11:00 in winter time (UTC+1).
    EXPECT_EQ(civil(firstDayOfWeek(springSunday)), "2024-03-25 11:00:00.000");
    // difference gives the real span between the instants, confirming the move is exactly six
    // 24-hour days.
    EXPECT_EQ(springSunday.difference(firstDayOfWeek(springSunday)), hours(6 * 24));

    const DateTime springMonday = DateTime::local(2024, 3, 25, 12);
    // Noon in winter time on 25 March is 11:00 UTC. 144 hours later it is 11:00 UTC on 31 March,
    // which reads 13:00 in summer time.
    EXPECT_EQ(civil(lastDayOfWeek(springMonday)), "2024-03-31 13:00:00.000");
    EXPECT_EQ(lastDayOfWeek(springMonday).difference(springMonday), hours(6 * 24));

    const DateTime autumnSunday = DateTime::local(2024, 10, 27, 12);  // after 03:00 -> 02:00
    // In autumn the shift goes the other way. Sunday noon at UTC+1 is 11:00 UTC, and six days
    // earlier at UTC+2 that reads 13:00.
    EXPECT_EQ(civil(firstDayOfWeek(autumnSunday)), "2024-10-21 13:00:00.000");
    const DateTime autumnMonday = DateTime::local(2024, 10, 21, 12);
    // Monday noon at UTC+2 is 10:00 UTC. Six days later at UTC+1 that reads 11:00.
    EXPECT_EQ(civil(lastDayOfWeek(autumnMonday)), "2024-10-27 11:00:00.000");

    // Before the change on the Sunday itself nothing shifts.
    EXPECT_EQ(civil(firstDayOfWeek(DateTime::local(2024, 3, 31, 1, 30))),
              "2024-03-25 01:30:00.000");
    // 01:30 on 27 October is still before the 03:00 change, so both ends are in summer time and no
    // shift appears.
    EXPECT_EQ(civil(lastDayOfWeek(DateTime::local(2024, 10, 21, 1, 30))),
              "2024-10-27 01:30:00.000");

    // Within the hour before midnight the shift carries the value into the next day: the
    // documented consequence of moving by whole 24-hour days.
    EXPECT_EQ(civil(firstDayOfWeek(DateTime::local(2024, 10, 27, 23, 30))),
              "2024-10-22 00:30:00.000");
    // 23:30 in winter time on 25 March plus 144 hours reads 00:30 in summer time, already 1 April.
    // The autumn case above likewise reaches 22 October.
    EXPECT_EQ(civil(lastDayOfWeek(DateTime::local(2024, 3, 25, 23, 30))),
              "2024-04-01 00:30:00.000");

    // A UTC value keeps its flag and moves in UTC days, unaffected by the local zone.
    const DateTime utcSunday = DateTime::utc(2024, 10, 27, 23, 30);
    // UTC has no summer time, so these moves keep 23:30 exactly.
    EXPECT_TRUE(firstDayOfWeek(utcSunday).isUtc());
    EXPECT_EQ(civil(firstDayOfWeek(utcSunday)), "2024-10-21 23:30:00.000");
    EXPECT_EQ(civil(lastDayOfWeek(DateTime::utc(2024, 3, 25, 23, 30))), "2024-03-31 23:30:00.000");
}

TEST_F(DateTimeExtensionsTest, PolishNamesByNumber) {
    // Month names in the nominative and capitalised, read at month - 1 so that 1 is January.
    const char* const months[] = {"Styczeń",  "Luty",        "Marzec",   "Kwiecień",
                                  "Maj",      "Czerwiec",    "Lipiec",   "Sierpień",
                                  "Wrzesień", "Październik", "Listopad", "Grudzień"};
    // Lowercase genitive forms, the ones calendarFullText puts after the day number.
    const char* const genitives[] = {"stycznia", "lutego",       "marca",     "kwietnia",
                                     "maja",     "czerwca",      "lipca",     "sierpnia",
                                     "września", "października", "listopada", "grudnia"};
    const char* const symbols[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                   "VII", "VIII", "IX",  "X",  "XI", "XII"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(monthName(month), QString::fromUtf8(months[month - 1]));
        EXPECT_EQ(monthGenitive(month), QString::fromUtf8(genitives[month - 1]));
        EXPECT_EQ(monthSymbol(month), QString::fromUtf8(symbols[month - 1]));
    }
    const char* const days[] = {"poniedziałek", "wtorek", "środa",    "czwartek",
                                "piątek",       "sobota", "niedziela"};
    // Short weekday names, Monday first, matching weekday numbering from 1.
    const char* const shortDays[] = {"pon", "wto", "śro", "czw", "pią", "sob", "nie"};
    for (int weekday = 1; weekday <= 7; ++weekday) {
        SCOPED_TRACE(weekday);
        EXPECT_EQ(calendarDayFullName(weekday), QString::fromUtf8(days[weekday - 1]));
        EXPECT_EQ(calendarDayName(weekday), QString::fromUtf8(shortDays[weekday - 1]));
    }
    for (int outOfRange : {0, 13, -1, 100}) {
        SCOPED_TRACE(outOfRange);
        // Numbers outside 1 to 12 are expected to give a string equal to QString() rather than
        // clamp or wrap. The same holds below for weekdays outside 1 to 7.
        EXPECT_EQ(monthName(outOfRange), QString());
        EXPECT_EQ(monthGenitive(outOfRange), QString());
        EXPECT_EQ(monthSymbol(outOfRange), QString());
    }
    for (int outOfRange : {0, 8, -7}) {
        SCOPED_TRACE(outOfRange);
        EXPECT_EQ(calendarDayFullName(outOfRange), QString());
        EXPECT_EQ(calendarDayName(outOfRange), QString());
    }
}

TEST_F(DateTimeExtensionsTest, CalendarTextsOfADate) {
    const DateTime march5 = DateTime::local(2024, 3, 5, 18, 30);  // a Tuesday
    // The short text is the day number and the Roman month on two lines.
    EXPECT_EQ(calendarText(march5), u"5\nIII");
    EXPECT_EQ(calendarFullText(march5), QString::fromUtf8("5 marca 2024"));
    // The name functions also accept a DateTime and read its own day and month.
    EXPECT_EQ(calendarDayFullName(march5), u"wtorek");
    EXPECT_EQ(calendarDayName(march5), u"wto");
    EXPECT_EQ(monthName(march5), u"Marzec");
    EXPECT_EQ(monthSymbol(march5), u"III");

    const DateTime december31 = DateTime::local(2023, 12, 31);  // a Sunday
    EXPECT_EQ(calendarText(december31), u"31\nXII");
    EXPECT_EQ(calendarFullText(december31), u"31 grudnia 2023");
    EXPECT_EQ(calendarDayFullName(december31), u"niedziela");
    EXPECT_EQ(monthName(december31), QString::fromUtf8("Grudzień"));

    const DateTime september1 = DateTime::local(2025, 9, 1);  // a Monday
    EXPECT_EQ(calendarFullText(september1), QString::fromUtf8("1 września 2025"));
    EXPECT_EQ(calendarDayName(september1), u"pon");
    // Wednesday and Friday cover the short names that contain Polish letters.
    EXPECT_EQ(calendarDayName(DateTime::local(2025, 9, 3)), QString::fromUtf8("śro"));
    EXPECT_EQ(calendarDayName(DateTime::local(2025, 9, 5)), QString::fromUtf8("pią"));
}

TEST_F(DateTimeExtensionsTest, CalendarCommentCountsWhole24HourDaysFromTheClock) {
    const DateTime now = DateTime::local(2024, 3, 5, 12);
    // The clock is fixed at Tuesday noon, so every target below is measured from that instant.
    Clock::Fixed clock(now.millisecondsSinceEpoch());
    struct Case {
        milliseconds offset;
        const char* expected;
    };
    // The expected texts fit a count of whole 24-hour spans truncated toward zero. A target at
    // least one full span ahead shows the count plus one as remaining; any other target shows the
    // absolute count as elapsed. For example, 36 hours ahead is one span, so 2 remaining, while 24
    // hours minus 1 ms is zero spans, so 0 elapsed.
    const Case cases[] = {
        {hours(36), "pozostało 2 dni"},
        {hours(9), "upłynęło 0 dni"},
        {-hours(30), "upłynęło 1 dni"},
        {milliseconds(0), "upłynęło 0 dni"},
        {hours(24) - milliseconds(1), "upłynęło 0 dni"},
        {hours(24), "pozostało 2 dni"},
        {hours(48), "pozostało 3 dni"},
        {-hours(24) + milliseconds(1), "upłynęło 0 dni"},
        {-hours(24), "upłynęło 1 dni"},
        {-hours(24 * 10) - minutes(1), "upłynęło 10 dni"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // add moves by real time, so each target is exactly its offset away from the fixed clock.
        EXPECT_EQ(calendarComment(now.add(c.offset)), QString::fromUtf8(c.expected));
    }
}

TEST_F(DateTimeExtensionsTest, CalendarCommentCountsRealHoursAcrossSummerTime) {
    // From Saturday noon to Monday midnight across the spring change is 35 hours, not 36.
    Clock::Fixed clock(DateTime::local(2024, 3, 30, 12).millisecondsSinceEpoch());
    // 35 hours is still one whole span, so it shows the same 2 remaining as a 36-hour gap would.
    EXPECT_EQ(calendarComment(DateTime::local(2024, 4, 1)), QString::fromUtf8("pozostało 2 dni"));
    // From Saturday 23:30 to Sunday 23:00 across the spring change is 22.5 hours: 0 days.
    clock.set(DateTime::local(2024, 3, 30, 23, 30).millisecondsSinceEpoch());
    // 22.5 hours truncates to zero spans, so the comment reads as elapsed 0 even though the target
    // lies ahead.
    EXPECT_EQ(calendarComment(DateTime::local(2024, 3, 31, 23)),
              QString::fromUtf8("upłynęło 0 dni"));
    // Across the autumn change, Saturday 23:30 to Sunday 23:00 is 24.5 hours: 1 day.
    clock.set(DateTime::local(2024, 10, 26, 23, 30).millisecondsSinceEpoch());
    // 24.5 hours is one whole span, so this target counts as ahead, although the gap on the wall
    // clock is under a day.
    EXPECT_EQ(calendarComment(DateTime::local(2024, 10, 27, 23)),
              QString::fromUtf8("pozostało 2 dni"));
}

}  // namespace

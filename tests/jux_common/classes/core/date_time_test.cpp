/*
 * Checks DateTime against fixed instants: splitting into fields in UTC and in the local zone,
 * normalising out-of-range parts, summer-time gaps and overlaps, ISO 8601 parsing and rejection,
 * the year-zero default and now(). Local expectations assume the zone that TzGuard sets for its
 * scope. now() is pinned through Clock::Fixed, so results do not depend on the machine's zone or
 * clock. The civil() helper gathers the seven fields so that expectCivil can report each
 * mismatching field on its own.
 */
#include "jux_common/classes/core/date_time.h"

#include <gtest/gtest.h>

#include "jux_common/classes/core/clock.h"
#include "tz_guard.h"

namespace {

struct Civil {
    int year, month, day, hour, minute, second, millisecond;
};

Civil civil(const DateTime& d) {
    return {d.year(), d.month(), d.day(), d.hour(), d.minute(), d.second(), d.millisecond()};
}

// Each field gets its own EXPECT_EQ, so a failure names the exact field that differs and the
// remaining fields are still checked.
void expectCivil(const DateTime& d, Civil want) {
    const Civil got = civil(d);
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
    EXPECT_EQ(got.millisecond, want.millisecond);
}

TEST(DateTime, UtcFieldsAndWeekdayIncludingYearZero) {
    expectCivil(DateTime::fromMillisecondsSinceEpoch(0, true), {1970, 1, 1, 0, 0, 0, 0});
    // Weekdays run from 1 for Monday to 7 for Sunday, so Thursday is 4.
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(0, true).weekday(), 4);  // Thursday
    const DateTime leap = DateTime::utc(2024, 2, 29, 23, 59, 59, 999);
    expectCivil(leap, {2024, 2, 29, 23, 59, 59, 999});
    EXPECT_EQ(leap.weekday(), 4);
    // Year 0 is a leap year of the proleptic calendar; 0000-03-01 is a Wednesday.
    const DateTime zero = DateTime::utc(0, 2, 29);
    expectCivil(zero, {0, 2, 29, 0, 0, 0, 0});
    EXPECT_EQ(DateTime::utc(0, 3, 1).weekday(), 3);
    // 719528 days separate 0000-01-01 from 1970-01-01, and 719528 × 86400000 ms gives this
    // negative epoch value.
    EXPECT_EQ(DateTime::utc(0, 1, 1).millisecondsSinceEpoch(), -62167219200000LL);
}

TEST(DateTime, ConstructionNormalisesTheCalendarWay) {
    TzGuard tz("Europe/Warsaw");
    // Each excess carries into the next larger unit. Month 13 of 2023 is January 2024, and month 0
    // is December of the year before. Day 0 of March is 29 February in 2024, and 31 April is 1
    // May. Month -11 of 2024 steps back twelve months from January, to January 2023.
    expectCivil(DateTime::local(2023, 13, 1), {2024, 1, 1, 0, 0, 0, 0});
    expectCivil(DateTime::local(2024, 0, 1), {2023, 12, 1, 0, 0, 0, 0});
    expectCivil(DateTime::local(2024, 3, 0), {2024, 2, 29, 0, 0, 0, 0});
    expectCivil(DateTime::local(2024, 4, 31), {2024, 5, 1, 0, 0, 0, 0});
    expectCivil(DateTime::local(2024, 1, 31, 24), {2024, 2, 1, 0, 0, 0, 0});
    expectCivil(DateTime::local(2024, -11, 1), {2023, 1, 1, 0, 0, 0, 0});
}

TEST(DateTime, LocalTimeFollowsTzWithSummerTime) {
    TzGuard tz("Europe/Warsaw");
    // In January Warsaw is at UTC+1, so local noon is 11:00 UTC. In July, at UTC+2, it is 10:00.
    const DateTime winter = DateTime::local(2024, 1, 15, 12);
    EXPECT_EQ(winter.offsetSeconds(), 3600);
    EXPECT_EQ(winter.toUtc().hour(), 11);
    const DateTime summer = DateTime::local(2024, 7, 15, 12);
    EXPECT_EQ(summer.offsetSeconds(), 7200);
    EXPECT_EQ(summer.toUtc().hour(), 10);
    EXPECT_FALSE(summer.isUtc());
    EXPECT_TRUE(summer.toUtc().isUtc());
    // toUtc changes only the zone the fields are read in, and isAtSameMomentAs compares instants,
    // so the two values match.
    EXPECT_TRUE(summer.toUtc().isAtSameMomentAs(summer));
}

TEST(DateTime, SkippedHourMovesForwardAndRepeatedHourTakesSummerTime) {
    TzGuard tz("Europe/Warsaw");
    // 31 March 2024: clocks jump from 02:00 to 03:00.
    const DateTime skipped = DateTime::local(2024, 3, 31, 2, 30);
    // 02:30 does not exist that day, so the value moves one hour on to 03:30 summer time, which is
    // 01:30 UTC.
    expectCivil(skipped, {2024, 3, 31, 3, 30, 0, 0});
    EXPECT_EQ(skipped.toUtc().hour(), 1);
    // 27 October 2024: 02:00 to 03:00 happens twice; the earlier instant (summer time) is chosen.
    const DateTime repeated = DateTime::local(2024, 10, 27, 2, 30);
    expectCivil(repeated, {2024, 10, 27, 2, 30, 0, 0});
    EXPECT_EQ(repeated.offsetSeconds(), 7200);
    EXPECT_EQ(repeated.toUtc().hour(), 0);
    // An hour later by the clock of the world, the wall clock shows 02:30 again, in winter time.
    const DateTime later = repeated.add(std::chrono::hours(1));
    expectCivil(later, {2024, 10, 27, 2, 30, 0, 0});
    // One hour later is 01:30 UTC, which in winter time (UTC+1) again reads 02:30. The fields
    // match, but the offset drops to 3600.
    EXPECT_EQ(later.offsetSeconds(), 3600);
}

TEST(DateTime, ChangingTzChangesLocalFields) {
    const int64_t instant = DateTime::utc(2024, 6, 1, 12).millisecondsSinceEpoch();
    {
        TzGuard tz("Europe/Warsaw");
        // Each guard is scoped to its braces, so each block reads the same instant in its own
        // zone: UTC+2 gives 14, and New York's summer UTC-4 gives 8.
        EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(instant).hour(), 14);
    }
    {
        TzGuard tz("America/New_York");
        EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(instant).hour(), 8);
    }
    {
        TzGuard tz("UTC");
        EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(instant).hour(), 12);
    }
}

TEST(DateTime, ParsesIso8601Forms) {
    TzGuard tz("Europe/Warsaw");
    // local holds the expected fields in the parsed value's own zone: local fields for plain
    // texts, UTC fields when the text carries Z or an offset.
    struct Case {
        const char* text;
        Civil local;
        bool utc;
    };
    // Fractions keep only milliseconds, so .123456 gives 123 and ,5 gives 500. Offsets come back
    // as UTC: 07:08 at +02:00 is 05:08, and at -01:30 it is 08:38.
    const Case cases[] = {
        {"2024-03-05 07:08:09", {2024, 3, 5, 7, 8, 9, 0}, false},
        {"2024-03-05T07:08:09", {2024, 3, 5, 7, 8, 9, 0}, false},
        {"2024-03-05t07:08", {2024, 3, 5, 7, 8, 0, 0}, false},
        {"2024-03-05", {2024, 3, 5, 0, 0, 0, 0}, false},
        {"20240305T070809", {2024, 3, 5, 7, 8, 9, 0}, false},
        {"2024-03-05 07:08:09.123456", {2024, 3, 5, 7, 8, 9, 123}, false},
        {"2024-03-05 07:08:09,5", {2024, 3, 5, 7, 8, 9, 500}, false},
        {"2024-03-05T07:08:09Z", {2024, 3, 5, 7, 8, 9, 0}, true},
        {"2024-03-05T07:08:09+02:00", {2024, 3, 5, 5, 8, 9, 0}, true},
        {"2024-03-05T07:08:09-0130", {2024, 3, 5, 8, 38, 9, 0}, true},
        {"0000-01-01 00:00:00", {0, 1, 1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::tryParse(QString::fromUtf8(c.text));
        // ASSERT returns from the test before *parsed is read from an empty optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->isUtc(), c.utc);
        expectCivil(*parsed, c.local);
    }
}

TEST(DateTime, RejectsTextsThatAreNotDates) {
    // The texts cover a missing part, a single-digit month, an out-of-range month, day, hour and
    // minute, a wrong separator, trailing text, a one-digit offset, a dangling decimal point, and
    // five-digit years on either side of zero.
    for (const char* text : {"", "2024", "2024-3-5", "2024-13-01", "2024-02-30", "2024-03-05 25:00",
                             "2024-03-05 07:60", "2024-03-05X07:00", "2024-03-05 07:08:09 junk",
                             "2024-03-05T07:08:09+2", "abc", "2024-03-05 07:08:09.",
                             "40000-01-01 00:00:00", "-10000-01-01"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::tryParse(QString::fromUtf8(text)).has_value());
    }
}

TEST(DateTime, YearZeroIsTheRecordsDefault) {
    TzGuard tz("Europe/Warsaw");
    const DateTime zero = DateTime::yearZero();
    expectCivil(zero, {0, 1, 1, 0, 0, 0, 0});
    EXPECT_FALSE(zero.isUtc());
    // A text without a zone parses as local time, so it lands on the same instant as the local
    // yearZero value.
    EXPECT_TRUE(DateTime::tryParse(u"0000-01-01 00:00:00")->isAtSameMomentAs(zero));
}

TEST(DateTime, NowComesFromTheSettableClock) {
    const int64_t at = DateTime::utc(2025, 1, 2, 3, 4, 5).millisecondsSinceEpoch();
    // While fixed is alive, now() is expected to report its time; set moves it, as the last check
    // shows.
    Clock::Fixed fixed(at);
    EXPECT_EQ(DateTime::now().millisecondsSinceEpoch(), at);
    EXPECT_FALSE(DateTime::now().isUtc());
    fixed.set(at + 1000);
    EXPECT_EQ(DateTime::now().millisecondsSinceEpoch(), at + 1000);
}

}  // namespace

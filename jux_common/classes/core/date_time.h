// DateTime: the date-time value of the records and the kit.
//
// A value is an instant (milliseconds since 1970-01-01 00:00 UTC) plus a flag that says whether it
// is shown in UTC or in the computer's local time. Civil fields use the proleptic Gregorian
// calendar, where year 0 exists (the records' default time stamp is 0000-01-01 00:00 local time).
// Local time comes from the system time-zone database for the zone named by TZ, or the system's
// zone when TZ is unset or unknown; changing TZ at run time takes effect for values built after.
//
// Local times that the clock skips or repeats when summer time starts or ends are resolved the
// way most platforms do it: a skipped time is read with the offset in force before the change
// (02:30 on the spring day in Warsaw becomes 03:30 summer time), and a repeated time takes the
// earlier of its two instants (summer time).
//
// Values are small and immutable; the civil fields are computed once, when the value is built.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

class DateTime {
  public:
    // The instants a value can hold: years -9999 to 9999 (UTC). Parsing refuses years beyond
    // them and the store refuses stored values beyond them.
    static constexpr int64_t kMinMilliseconds = -377705203200000;  // -9999-01-01T00:00Z
    static constexpr int64_t kMaxMilliseconds = 253402300799999;   // 9999-12-31T23:59:59.999Z

    // 1970-01-01 00:00:00 UTC.
    DateTime();

    static DateTime fromMillisecondsSinceEpoch(int64_t milliseconds, bool isUtc = false);

    // A local time from civil parts. Out-of-range parts run over the calendar way: month 13 is
    // January of the next year, month 0 December of the year before, day 0 the last day of the
    // month before, hour 24 midnight of the next day, and so on.
    static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                          int second = 0, int millisecond = 0);
    // The same, in UTC.
    static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0);

    // The start of year 0 in local time: the default time stamp of every record.
    static DateTime yearZero();

    // The present moment, in local time, as the clock says (tests can set the clock).
    static DateTime now();

    // ISO 8601: "yyyy-MM-dd HH:mm:ss", "T" (or "t") between date and time, optional minutes and
    // seconds, fractional seconds after "." or ",", compact forms without separators, and a zone
    // designator "Z" or ±hh[:mm]. A text with a zone gives a UTC value; one without is local
    // time. Parts out of range (month 13, 25 o'clock, 30 February, a year beyond 9999) make the
    // text invalid.
    // Parts below a millisecond are dropped.
    static std::optional<DateTime> tryParse(QStringView text);

    int64_t millisecondsSinceEpoch() const { return milliseconds_; }
    bool isUtc() const { return utc_; }

    int year() const { return fields_.year; }
    int month() const { return fields_.month; }
    int day() const { return fields_.day; }
    int hour() const { return fields_.hour; }
    int minute() const { return fields_.minute; }
    int second() const { return fields_.second; }
    int millisecond() const { return fields_.millisecond; }
    // 1 = Monday to 7 = Sunday.
    int weekday() const { return fields_.weekday; }
    // The offset of the shown time from UTC, in seconds (0 for UTC values).
    int offsetSeconds() const { return fields_.offsetSeconds; }

    DateTime toLocal() const { return fromMillisecondsSinceEpoch(milliseconds_, false); }
    DateTime toUtc() const { return fromMillisecondsSinceEpoch(milliseconds_, true); }

    // Moves the instant; the result keeps this value's UTC flag.
    DateTime add(std::chrono::milliseconds duration) const;
    DateTime subtract(std::chrono::milliseconds duration) const { return add(-duration); }
    // this minus other.
    std::chrono::milliseconds difference(const DateTime& other) const {
        return std::chrono::milliseconds(milliseconds_ - other.milliseconds_);
    }

    // Comparisons by instant; the UTC flag does not take part.
    int compareTo(const DateTime& other) const {
        return milliseconds_ < other.milliseconds_   ? -1
               : milliseconds_ > other.milliseconds_ ? 1
                                                     : 0;
    }
    bool isBefore(const DateTime& other) const { return milliseconds_ < other.milliseconds_; }
    bool isAfter(const DateTime& other) const { return milliseconds_ > other.milliseconds_; }
    bool isAtSameMomentAs(const DateTime& other) const {
        return milliseconds_ == other.milliseconds_;
    }

    // "yyyy-MM-ddTHH:mm:ss.zzz" followed by "Z" for UTC values: for diagnostics.
    QString toIso8601() const;

  private:
    struct Fields {
        int32_t year = 1970;
        int8_t month = 1;
        int8_t day = 1;
        int8_t hour = 0;
        int8_t minute = 0;
        int8_t second = 0;
        int8_t weekday = 4;
        int16_t millisecond = 0;
        int32_t offsetSeconds = 0;
    };

    DateTime(int64_t milliseconds, bool isUtc);
    static DateTime fromParts(bool isUtc, int year, int month, int day, int hour, int minute,
                              int second, int millisecond);

    int64_t milliseconds_ = 0;
    bool utc_ = true;
    Fields fields_;
};

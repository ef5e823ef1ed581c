/*
 * Implements DateTime by converting between instants in milliseconds and civil fields, either in
 * UTC or in the local zone that localZone resolves from TZ through the date/tz database. The
 * private constructor is the one place that derives fields: it shifts the instant by the zone's
 * offset and splits the result into date and time. Civil parts go the other way through
 * civilMilliseconds and then instantOfLocal. tryParse reads text with the Reader cursor, checks
 * ranges, then takes the same path. localZone and yearZero keep function-local static caches
 * shared by every caller.
 */
#include "jux_common/classes/core/date_time.h"

#include <date/date.h>
#include <date/tz.h>

#include <cstdlib>
#include <string>

#include "jux_common/classes/core/clock.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;

// Integer division rounded toward negative infinity: floorDiv(-1, 12) is -1 where -1 / 12 is 0,
// and floorMod(-1, 12) is then 11, so month 0 becomes December of the year before.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

// The zone that "local time" means right now: TZ when it names a zone of the database, else the
// system's zone; null (read as UTC) when the machine has no zone at all. The lookup is kept until
// TZ changes, so tests can switch zones.
const date::time_zone* localZone() {
    static std::string cachedName;
    static bool cachedSet = false;
    static const date::time_zone* cached = nullptr;
    static bool resolved = false;

    const char* env = std::getenv("TZ");
    const std::string name = env ? env : "";
    const bool isSet = env != nullptr;
    // A cache hit needs the same text and the same set-or-unset state, because an unset TZ means
    // the system zone and an empty one means UTC.
    if (resolved && name == cachedName && isSet == cachedSet) return cached;

    const date::time_zone* zone = nullptr;
    std::string lookup = name;
    if (!lookup.empty() && lookup.front() == ':') lookup.erase(0, 1);
    if (isSet && lookup.empty()) lookup = "UTC";  // POSIX: an empty TZ is UTC
    if (!lookup.empty()) {
        try {
            zone = date::locate_zone(lookup);
        } catch (const std::exception&) {
            zone = nullptr;
        }
    }
    // An unset TZ or an unknown name falls back to the system zone; if that fails too, the null
    // result makes every offset 0.
    if (!zone) {
        try {
            zone = date::current_zone();
        } catch (const std::exception&) {
            zone = nullptr;
        }
    }
    cachedName = name;
    cachedSet = isSet;
    cached = zone;
    resolved = true;
    return zone;
}

int offsetAt(int64_t utcMilliseconds) {
    const date::time_zone* zone = localZone();
    if (!zone) return 0;
    // Flooring to whole seconds keeps negative instants on the right second: -1 ms is read at -1
    // s, not at 0.
    const date::sys_seconds instant{std::chrono::floor<seconds>(milliseconds(utcMilliseconds))};
    return static_cast<int>(zone->get_info(instant).offset.count());
}

// The instant of a local wall-clock time. A time skipped by a summer-time change is read with the
// offset before the change; a repeated time takes its earlier instant. Both cases are the first
// entry of the zone's answer.
int64_t instantOfLocal(int64_t localMilliseconds) {
    const date::time_zone* zone = localZone();
    if (!zone) return localMilliseconds;
    const date::local_seconds wall{std::chrono::floor<seconds>(milliseconds(localMilliseconds))};
    const date::local_info info = zone->get_info(wall);
    // The offset is subtracted from the wall time: with an offset of +7200 s, a wall time of 10:00
    // is the instant 08:00 UTC.
    return localMilliseconds - info.first.offset.count() * kMsPerSecond;
}

// Only the month is normalised before the library call; day, hour, minute, second and millisecond
// are added as plain amounts, which is how they run over. Month 13 of 2024 gives monthIndex 12,
// year 2025, month 1; day 0 adds -1 day to the first of the month.
int64_t civilMilliseconds(int64_t year, int month, int day, int hour, int minute, int second,
                          int millisecond) {
    const int64_t monthIndex = static_cast<int64_t>(month) - 1;
    const int64_t normalYear = year + floorDiv(monthIndex, 12);
    const unsigned normalMonth = static_cast<unsigned>(floorMod(monthIndex, 12) + 1);
    const date::sys_days firstOfMonth =
        date::year{static_cast<int>(normalYear)} / date::month{normalMonth} / 1;
    const int64_t dayNumber = firstOfMonth.time_since_epoch().count() + (day - 1);
    return dayNumber * 24 * kMsPerHour + hour * kMsPerHour + minute * kMsPerMinute +
           second * kMsPerSecond + millisecond;
}

}  // namespace

DateTime::DateTime() : DateTime(0, true) {}

DateTime::DateTime(int64_t milliseconds, bool isUtc) : milliseconds_(milliseconds), utc_(isUtc) {
    // The shown time is the instant moved by the offset and then split as if it were UTC; flooring
    // to days puts negative times on the day before, so -1 ms in UTC is 1969-12-31 23:59:59.999.
    const int offset = isUtc ? 0 : offsetAt(milliseconds);
    const date::sys_time<std::chrono::milliseconds> shown{
        std::chrono::milliseconds(milliseconds + offset * kMsPerSecond)};
    const date::sys_days day = std::chrono::floor<date::days>(shown);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<std::chrono::milliseconds> time{shown - day};
    fields_.year = static_cast<int>(ymd.year());
    fields_.month = static_cast<int8_t>(static_cast<unsigned>(ymd.month()));
    fields_.day = static_cast<int8_t>(static_cast<unsigned>(ymd.day()));
    fields_.hour = static_cast<int8_t>(time.hours().count());
    fields_.minute = static_cast<int8_t>(time.minutes().count());
    fields_.second = static_cast<int8_t>(time.seconds().count());
    fields_.millisecond = static_cast<int16_t>(time.subseconds().count());
    fields_.weekday = static_cast<int8_t>(date::weekday{day}.iso_encoding());
    fields_.offsetSeconds = offset;
}

DateTime DateTime::fromMillisecondsSinceEpoch(int64_t milliseconds, bool isUtc) {
    return DateTime(milliseconds, isUtc);
}

DateTime DateTime::fromParts(bool isUtc, int year, int month, int day, int hour, int minute,
                             int second, int millisecond) {
    const int64_t wall = civilMilliseconds(year, month, day, hour, minute, second, millisecond);
    return DateTime(isUtc ? wall : instantOfLocal(wall), isUtc);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
    return fromParts(false, year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) {
    return fromParts(true, year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::yearZero() {
    static const date::time_zone* zone = nullptr;
    static DateTime value;
    static bool ready = false;
    // The value is rebuilt whenever localZone returns a different zone, so a change of TZ gives
    // that zone's year 0; the statics are shared by all callers.
    if (!ready || zone != localZone()) {
        zone = localZone();
        value = local(0, 1, 1);
        ready = true;
    }
    return value;
}

DateTime DateTime::now() {
    return DateTime(Clock::nowMilliseconds(), false);
}

// The fields and offset are recomputed from the new instant, so adding 24 hours across a
// summer-time change can land on a different local hour.
DateTime DateTime::add(std::chrono::milliseconds duration) const {
    return DateTime(milliseconds_ + duration.count(), utc_);
}

QString DateTime::toIso8601() const {
    QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", year(), month(), day(),
                                     hour(), minute(), second(), millisecond());
    if (utc_) text += QLatin1Char('Z');
    return text;
}

namespace {

// A small cursor over the text for the ISO 8601 reader.
class Reader {
  public:
    // take and number move the position only when they succeed; peek gives a null character at the
    // end.
    explicit Reader(QStringView text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }
    bool take(char c) {
        if (peek() != QLatin1Char(c)) return false;
        ++pos_;
        return true;
    }
    bool takeAny(const char* set) {
        for (const char* c = set; *c; ++c)
            if (take(*c)) return true;
        return false;
    }
    qsizetype digitRun() const {
        qsizetype n = 0;
        while (pos_ + n < text_.size() && isDigit(text_[pos_ + n])) ++n;
        return n;
    }
    // Reads exactly `count` digits as a number.
    bool number(qsizetype count, int64_t& out) {
        if (digitRun() < count) return false;
        out = 0;
        for (qsizetype i = 0; i < count; ++i) out = out * 10 + text_[pos_++].unicode() - '0';
        return true;
    }
    void skip(qsizetype count) { pos_ += count; }

  private:
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    QStringView text_;
    qsizetype pos_ = 0;
};

// year_month_day_last gives the real month length, so February of a leap year such as 2024, or of
// year 0, has 29 days.
int daysInMonth(int64_t year, int month) {
    return static_cast<int>(static_cast<unsigned>(date::year_month_day_last{
        date::year{static_cast<int>(year)},
        date::month_day_last{date::month{
            static_cast<unsigned>(month)}}}.day()));
}

}  // namespace

std::optional<DateTime> DateTime::tryParse(QStringView text) {
    Reader in(text);
    int sign = 1;
    if (in.take('-'))
        sign = -1;
    else
        in.take('+');

    int64_t year = 0, month = 0, day = 0;
    const qsizetype run = in.digitRun();
    // Exactly eight digits is the compact yyyyMMdd form, whose reads cannot fail; otherwise 4 to 6
    // digits are the year and dashes must follow. A 5- or 6-digit year passes here and the range
    // check below refuses it.
    if (run == 8) {  // compact yyyyMMdd
        in.number(4, year);
        in.number(2, month);
        in.number(2, day);
    } else {
        if (run < 4 || run > 6 || !in.number(run, year) || !in.take('-')) return std::nullopt;
        if (!in.number(2, month) || !in.take('-') || !in.number(2, day)) return std::nullopt;
    }
    year *= sign;
    if (year < -9999 || year > 9999) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, static_cast<int>(month)))
        return std::nullopt;

    int64_t hour = 0, minute = 0, second = 0, millisecond = 0;
    bool hasZone = false;
    int64_t zoneOffsetMinutes = 0;
    if (!in.atEnd()) {
        if (!in.takeAny("Tt ")) return std::nullopt;
        if (!in.number(2, hour)) return std::nullopt;
        // The separator after the hour sets the style: T12:30:45 needs colons, T123045 uses runs
        // of two digits, and the hour alone is allowed. Fractions are read only after minutes, so
        // T12.5 is refused.
        const bool colons = in.peek() == QLatin1Char(':');
        if (in.take(':') || in.digitRun() >= 2) {
            if (!in.number(2, minute)) return std::nullopt;
            if ((colons ? in.take(':') : in.digitRun() >= 2) && !in.number(2, second))
                return std::nullopt;
            if (in.takeAny(".,")) {
                const qsizetype digits = in.digitRun();
                if (digits == 0) return std::nullopt;
                int64_t fraction = 0;
                // At most three digits are read and padded to milliseconds, the rest skipped
                // without rounding: .5 gives 500, .123456 gives 123.
                in.number(std::min<qsizetype>(digits, 3), fraction);
                for (qsizetype i = digits; i < 3; ++i) fraction *= 10;
                in.skip(std::max<qsizetype>(digits - 3, 0));
                millisecond = fraction;
            }
        }
        in.take(' ');
        if (in.takeAny("Zz")) {
            hasZone = true;
        } else if (in.peek() == QLatin1Char('+') || in.peek() == QLatin1Char('-')) {
            const int zoneSign = in.take('-') ? -1 : (in.take('+'), 1);
            int64_t zoneHours = 0, zoneMinutes = 0;
            if (!in.number(2, zoneHours)) return std::nullopt;
            in.take(':');
            // Zone minutes are read only when two digits follow, so +02 means two hours.
            if (in.digitRun() >= 2) in.number(2, zoneMinutes);
            if (zoneHours > 23 || zoneMinutes > 59) return std::nullopt;
            hasZone = true;
            zoneOffsetMinutes = zoneSign * (zoneHours * 60 + zoneMinutes);
        }
        if (!in.atEnd()) return std::nullopt;
    }
    // Time ranges are checked here, so hour 24, which local() accepts, is refused in text.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    const int64_t wall = civilMilliseconds(year, static_cast<int>(month), static_cast<int>(day),
                                           static_cast<int>(hour), static_cast<int>(minute),
                                           static_cast<int>(second), static_cast<int>(millisecond));
    // A zone gives a UTC value: 2024-01-01T12:00+02:00 has wall 12:00 and offset 120 minutes, so
    // the instant is 10:00Z.
    if (hasZone) return DateTime(wall - zoneOffsetMinutes * kMsPerMinute, true);
    return DateTime(instantOfLocal(wall), false);
}

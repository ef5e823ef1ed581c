// DateTimeExtensions: the fixed date texts of the service exchange, calendar arithmetic for the
// calendar views and the Polish calendar texts of the term cards.
//
// All functions are pure apart from calendarComment, which reads the present moment from the
// settable clock (DateTime::now()). The calendar texts are Polish whatever the language of the
// application. Functions that build a date from civil parts give midnight, local time, and let
// the parts run over the calendar way (see DateTime::local).
#pragma once

#include <QString>

#include "jux_common/classes/core/date_time.h"

namespace DateTimeExtensions {

// "yyyy-MM-dd HH:mm:ss" of the value's own fields (no conversion between local time and UTC, no
// zone mark, sub-second parts dropped): the form of every date-time in the service's JSON.
// Years 0 to 9999 take four digits; other years are written in full, with "-" before a
// negative year.
QString dateTimeFormat(const DateTime& d);
// "yyyy-MM-dd" of the value's own fields: the form of the notification texts.
QString dateFormat(const DateTime& d);

// Orders two values by calendar day alone, reading each value's own fields (year, then month,
// then day): -1, 0 or 1. The time of day does not take part.
int compareDate(const DateTime& a, const DateTime& b);

// One month or year forward or back from d's year, month and day, at midnight local time.
// There is no clamping: surplus days run into the next month (31 January + 1 month is 3 March,
// or 2 March in a leap year; 29 February + 1 year is 1 March).
DateTime addMonths(const DateTime& d);
DateTime subMonths(const DateTime& d);
DateTime addYears(const DateTime& d);
DateTime subYears(const DateTime& d);

// The Monday and the Sunday of d's week (weeks run from Monday to Sunday), found by moving d by
// exactly (weekday - 1) resp. (7 - weekday) times 24 hours; the result keeps d's UTC flag.
// The time of day is kept except when the move crosses a change between winter and summer time:
// then the clock reading shifts by the hour of the change. In Europe/Warsaw that happens only
// for values on the change week's days: the Monday of a late-October Sunday after the change is
// one hour later on the clock (Sunday 23:30 gives Tuesday 00:30), and the Sunday of a late-March
// day before the change one hour later (Monday 23:30 gives the next Monday 00:30). Values at
// midnight - the calendar views' inputs - always land on the right day there, because the zone
// changes its clocks at 02:00/03:00.
DateTime firstDayOfWeek(const DateTime& d);
DateTime lastDayOfWeek(const DateTime& d);
// The last day of d's month, at midnight local time.
DateTime lastDayOfMonth(const DateTime& d);

// Polish texts of d's month and weekday (see the by-number forms below).
QString monthName(const DateTime& d);
QString monthSymbol(const DateTime& d);
QString calendarDayName(const DateTime& d);
QString calendarDayFullName(const DateTime& d);
// Day of the month without a leading zero, "\n", Roman month: "5\nIII".
QString calendarText(const DateTime& d);
// Day of the month, the month's genitive name, the year: "5 marca 2024".
QString calendarFullText(const DateTime& d);
// How far d lies from now (DateTime::now()), in whole days of 24 hours counted toward zero (n):
// "pozostało <n + 1> dni" when n >= 1, else "upłynęło <-n> dni" (36 hours ahead gives
// "pozostało 2 dni", 9 hours ahead "upłynęło 0 dni", 30 hours back "upłynęło 1 dni").
QString calendarComment(const DateTime& d);

// The same texts by number; a number out of range (month outside 1-12, weekday outside 1-7,
// 1 = Monday) gives the empty text.
// "Styczeń" ... "Grudzień" (nominative, capitalised).
QString monthName(int month);
// "stycznia" ... "grudnia" (genitive, lower case).
QString monthGenitive(int month);
// "I" ... "XII".
QString monthSymbol(int month);
// "poniedziałek" ... "niedziela".
QString calendarDayFullName(int weekday);
// The first three characters of calendarDayFullName: "pon", "wto", "śro", ... "nie".
QString calendarDayName(int weekday);

}  // namespace DateTimeExtensions

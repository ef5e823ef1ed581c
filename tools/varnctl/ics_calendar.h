// The coming collections of one location as an iCalendar file (RFC 5545), for calendar apps.
//
// What a caller may rely on:
//  - One VCALENDAR (VERSION 2.0, PRODID "-//VarN//varnctl//EN", CALSCALE GREGORIAN, METHOD
//    PUBLISH) holding one all-day VEVENT per term, in the order given: DTSTART and DTEND as
//    DATE values (the term's local calendar day and the day after), SUMMARY naming the bags.
//  - UIDs are stable: "varn-location-<location id>-term-<term id>@varn", so importing a newer
//    export updates the events instead of duplicating them.
//  - Each event carries one VALARM (ACTION DISPLAY) at `daysBefore` days before the collection
//    day at `hour`:00 local time, the same moment that a reminder would have on a phone, written
//    as an absolute UTC time so that summer-time changes between now and then do not move it.
//  - Lines end with CRLF and are folded at 75 octets without splitting a UTF-8 sequence; texts
//    are escaped as TEXT values.
#pragma once

#include <QByteArray>
#include <QString>

#include "app/models/location.h"
#include "app/models/term.h"

namespace varnctl {

struct IcsTexts {
    QString summaryPrefix;  // "Waste collection" / "Odbiór odpadów"
    QString calendarName;   // "Waste collection calendar" / "Kalendarz odbioru odpadów"
};

IcsTexts icsTexts(const QString& language);

QByteArray buildCalendar(const Location& location, const RecordList<Term>& terms,
                         int64_t daysBefore, int64_t hour, const IcsTexts& texts,
                         const DateTime& stamp);

// RFC 5545 TEXT escaping: backslash, semicolon, comma, and line breaks as "\n".
QString escapeText(const QString& text);
// One content line, folded, with CRLF after each piece.
QByteArray foldLine(const QString& line);

}  // namespace varnctl

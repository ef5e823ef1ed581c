// IcsExport: coming collections as an iCalendar file (RFC 5545) that calendar programs import.
//
// What a caller may rely on:
//  - One VCALENDAR (VERSION 2.0, PRODID "-//VarN//VarN//EN", CALSCALE GREGORIAN, METHOD PUBLISH,
//    X-WR-CALNAME with the calendar's name and the location) with one all-day VEVENT per term,
//    in the order given: DTSTART and DTEND as DATE values (the term's local calendar day and the
//    day after), SUMMARY and DESCRIPTION naming the bags collected, LOCATION the location in
//    its text form, "name (description)".
//  - UIDs are stable, "varn-location-<location id>-term-<term id>@varn", so importing a newer
//    file updates the events instead of adding copies.
//  - Each event has one VALARM (ACTION DISPLAY) at `daysBefore` days before the collection day
//    at `hour`:00 local time - the moment of the phone's reminder - written as an absolute UTC
//    time (TRIGGER;VALUE=DATE-TIME), so that a change of summer time does not move it.
//  - Lines end with CRLF and are folded at 75 octets, never inside a UTF-8 sequence; texts are
//    escaped as TEXT values (backslash, semicolon, comma, line breaks).
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include "app/models/location.h"
#include "app/models/term.h"

namespace IcsExport {

struct Texts {
    QString summary;       // "Waste collection" / "Odbiór odpadów"
    QString calendarName;  // "Waste collection" / "Wywóz odpadów"
};

// The texts in the language of `locale`: Polish for Polish, English otherwise.
Texts texts(const QLocale& locale = QLocale());

// The calendar of `terms` (each with its bags) at `location`; `stamp` is the file's DTSTAMP.
QByteArray calendar(const Location& location, const RecordList<Term>& terms, int64_t daysBefore,
                    int64_t hour, const Texts& texts, const DateTime& stamp);

// A TEXT value: "\\", ";" and "," escaped with a backslash, every line break as "\n".
QString escapeText(const QString& text);
// One content line folded at 75 octets (continuations start with a space), each piece ended by
// CRLF.
QByteArray foldLine(const QString& line);

}  // namespace IcsExport

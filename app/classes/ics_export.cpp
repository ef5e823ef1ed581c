/*
 * Writes a location's terms as iCalendar bytes. calendar derives one reminder per term through
 * NotificationManager::remindersFromTerms, then sends every content line through foldLine, with
 * free texts passed through escapeText first. dateValue and utcValue give the DATE and UTC
 * DATE-TIME forms. Terms and reminders are matched by index, which holds because
 * remindersFromTerms returns one reminder per term in the same order.
 */
#include "app/classes/ics_export.h"

#include <QStringList>

#include "app/classes/notification_manager.h"
#include "app/models/bag.h"

namespace IcsExport {

namespace {

QString padded(int value, int width) {
    // Zero-fills on the left to `width` digits: padded(7, 2) is "07", padded(2024, 4) is "2024".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The DATE form of a value's own calendar day: yyyyMMdd.
QString dateValue(const DateTime& d) {
    return padded(d.year(), 4) + padded(d.month(), 2) + padded(d.day(), 2);
}

// The UTC DATE-TIME form of an instant: yyyyMMddTHHmmssZ.
QString utcValue(const DateTime& d) {
    // Converted first, so the date part is the UTC day as well, not the local one.
    const DateTime utc = d.toUtc();
    return dateValue(utc) + QLatin1Char('T') + padded(utc.hour(), 2) + padded(utc.minute(), 2) +
           padded(utc.second(), 2) + QLatin1Char('Z');
}

}  // namespace

Texts texts(const QLocale& locale) {
    // Only the language is tested, so a Polish locale of any country gets the Polish pair; the
    // braces fill summary, then calendarName.
    if (locale.language() == QLocale::Polish)
        return {QStringLiteral("Odbiór odpadów"), QStringLiteral("Wywóz odpadów")};
    return {QStringLiteral("Waste collection"), QStringLiteral("Waste collection")};
}

QString escapeText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Example: "a;b,c" becomes "a\;b\,c".
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF, CR or LF: one line break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            // Writes backslash and n: "x\r\ny" gives one break, while "\n\r" gives two.
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray foldLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    qsizetype from = 0;
    qsizetype room = 75;  // a continuation line gives one octet to its leading space
    // Counts octets of the UTF-8 form, not characters: a 100-octet line becomes 75 octets, CRLF, a
    // space, then the last 25.
    while (bytes.size() - from > room) {
        qsizetype cut = from + room;
        // Back up to the first octet of a UTF-8 sequence (continuation octets are 10xxxxxx).
        while (cut > from && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80) --cut;
        out += bytes.mid(from, cut - from);
        out += "\r\n ";
        from = cut;
        room = 74;
    }
    out += bytes.mid(from);
    out += "\r\n";
    return out;
}

QByteArray calendar(const Location& location, const RecordList<Term>& terms, int64_t daysBefore,
                    int64_t hour, const Texts& words, const DateTime& stamp) {
    const std::vector<Reminder> reminders =
        NotificationManager::remindersFromTerms(terms, daysBefore, hour);
    QByteArray out;
    const auto put = [&out](const QString& line) { out += foldLine(line); };
    // The location as the program shows it everywhere: "name (description)".
    const QString place = location.toString();
    put(QStringLiteral("BEGIN:VCALENDAR"));
    put(QStringLiteral("VERSION:2.0"));
    put(QStringLiteral("PRODID:-//VarN//VarN//EN"));
    put(QStringLiteral("CALSCALE:GREGORIAN"));
    put(QStringLiteral("METHOD:PUBLISH"));
    put(QStringLiteral("X-WR-CALNAME:") +
        escapeText(words.calendarName + QStringLiteral(" - ") + location.name));
    for (size_t i = 0; i < terms.size(); ++i) {
        const Term& term = *terms[i];
        const DateTime day = term.date.toLocal();
        // For the exclusive DTEND of an all-day event; on 31 December this relies on
        // DateTime::local carrying into the next month and year.
        const DateTime next = DateTime::local(day.year(), day.month(), day.day() + 1);
        QStringList bags;
        for (const RecordPtr<Bag>& bag : term.bags) bags << bag->name;
        const QString summary =
            bags.isEmpty() ? words.summary
                           : words.summary + QStringLiteral(": ") + bags.join(QStringLiteral(", "));
        put(QStringLiteral("BEGIN:VEVENT"));
        put(QStringLiteral("UID:varn-location-%1-term-%2@varn").arg(location.id).arg(term.id));
        put(QStringLiteral("DTSTAMP:") + utcValue(stamp));
        put(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(day));
        put(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(next));
        put(QStringLiteral("SUMMARY:") + escapeText(summary));
        if (!bags.isEmpty())
            put(QStringLiteral("DESCRIPTION:") + escapeText(bags.join(QLatin1Char('\n'))));
        put(QStringLiteral("LOCATION:") + escapeText(place));
        put(QStringLiteral("TRANSP:TRANSPARENT"));
        put(QStringLiteral("BEGIN:VALARM"));
        put(QStringLiteral("ACTION:DISPLAY"));
        put(QStringLiteral("DESCRIPTION:") + escapeText(summary));
        put(QStringLiteral("TRIGGER;VALUE=DATE-TIME:") + utcValue(reminders[i].moment));
        put(QStringLiteral("END:VALARM"));
        put(QStringLiteral("END:VEVENT"));
    }
    put(QStringLiteral("END:VCALENDAR"));
    return out;
}

}  // namespace IcsExport

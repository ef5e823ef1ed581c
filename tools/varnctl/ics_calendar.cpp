/*
 * Writes iCalendar text. Small helpers format dates and UTC instants, escape TEXT values and fold
 * content lines, and buildCalendar sends every line through foldLine into one byte array. Alarm
 * moments come from NotificationManager::remindersFromTerms and are read by the same index as the
 * terms. icsTexts chooses the two display strings by language.
 */
#include "tools/varnctl/ics_calendar.h"

#include <QStringList>

#include "app/classes/notification_manager.h"
#include "app/models/bag.h"

namespace varnctl {
namespace {

QString two(int value) {
    // The value is zero-padded to two digits: 7 becomes "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// yyyyMMdd of the value's own fields.
QString dateValue(const DateTime& d) {
    // The fields are used as the value holds them, without any zone conversion; the year is padded
    // to four digits.
    return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + two(d.month()) +
           two(d.day());
}

// yyyyMMddTHHmmssZ of the instant.
QString utcValue(const DateTime& d) {
    // The value is converted first so that the trailing "Z" is true.
    const DateTime utc = d.toUtc();
    return dateValue(utc) + u'T' + two(utc.hour()) + two(utc.minute()) + two(utc.second()) + u'Z';
}

}  // namespace

IcsTexts icsTexts(const QString& language) {
    // Only "pl" gets Polish; every other language gets English.
    if (language == QLatin1String("pl"))
        return {QStringLiteral("Odbiór odpadów"), QStringLiteral("Kalendarz odbioru odpadów")};
    return {QStringLiteral("Waste collection"), QStringLiteral("Waste collection calendar")};
}

QString escapeText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            // A CRLF pair gives one "\n" escape, as does a lone "\r".
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            escaped += QStringLiteral("\\n");
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray foldLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray folded;
    qsizetype start = 0;
    qsizetype limit = 75;  // the first line; continuation lines carry a leading space
    // For a 200-byte ASCII line this gives pieces of 75, 74 and 51 bytes. Each continuation starts
    // with a space, so no physical line exceeds 75 octets before its CRLF.
    while (bytes.size() - start > limit) {
        qsizetype end = start + limit;
        // Never cut inside a UTF-8 sequence: back up to the start of the character.
        while (end > start && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
        folded += bytes.mid(start, end - start);
        folded += "\r\n ";
        start = end;
        limit = 74;
    }
    folded += bytes.mid(start);
    folded += "\r\n";
    return folded;
}

QByteArray buildCalendar(const Location& location, const RecordList<Term>& terms,
                         int64_t daysBefore, int64_t hour, const IcsTexts& texts,
                         const DateTime& stamp) {
    // The loop reads reminders[i] for terms[i], so it relies on one reminder per term, in the same
    // order.
    const std::vector<Reminder> reminders =
        NotificationManager::remindersFromTerms(terms, daysBefore, hour);
    QByteArray out;
    const auto line = [&out](const QString& text) { out += foldLine(text); };
    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//VarN//varnctl//EN"));
    line(QStringLiteral("CALSCALE:GREGORIAN"));
    line(QStringLiteral("METHOD:PUBLISH"));
    line(QStringLiteral("X-WR-CALNAME:") +
         escapeText(texts.calendarName + QStringLiteral(" - ") + location.toString()));
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const Term& term = *terms[i];
        // The term's instant is converted to local time so that the DATE is the local calendar
        // day.
        const DateTime day = term.date.toLocal();
        // An all-day DTEND is exclusive, so the following day makes the event one day long.
        const DateTime nextDay = DateTime::local(day.year(), day.month(), day.day() + 1);
        QStringList bags;
        for (const RecordPtr<Bag>& bag : term.bags) bags << bag->name;
        // With no bags, the summary is only the prefix.
        const QString summary = bags.isEmpty()
                                    ? texts.summaryPrefix
                                    : texts.summaryPrefix + QStringLiteral(": ") + bags.join(u", ");
        line(QStringLiteral("BEGIN:VEVENT"));
        // The UID is built from the ids alone, so it repeats across exports.
        line(QStringLiteral("UID:varn-location-%1-term-%2@varn").arg(location.id).arg(term.id));
        // Every event carries the same stamp, the one passed in.
        line(QStringLiteral("DTSTAMP:") + utcValue(stamp));
        line(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(day));
        line(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(nextDay));
        line(QStringLiteral("SUMMARY:") + escapeText(summary));
        line(QStringLiteral("LOCATION:") + escapeText(location.toString()));
        line(QStringLiteral("TRANSP:TRANSPARENT"));
        line(QStringLiteral("BEGIN:VALARM"));
        line(QStringLiteral("ACTION:DISPLAY"));
        line(QStringLiteral("DESCRIPTION:") + escapeText(summary));
        // The alarm is written as an absolute UTC instant, not an offset from the event.
        line(QStringLiteral("TRIGGER;VALUE=DATE-TIME:") + utcValue(reminders[i].moment));
        line(QStringLiteral("END:VALARM"));
        line(QStringLiteral("END:VEVENT"));
    }
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}

}  // namespace varnctl

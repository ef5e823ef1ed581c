// The iCalendar file of coming collections that the main screen writes (IcsExport).
#include <gtest/gtest.h>

#include "app/classes/ics_export.h"
#include "app/models/bag.h"
#include "tz_guard.h"

namespace {

// Builds a term whose bags carry only names; an empty list gives a term without bags, whose
// summary has no list.
RecordPtr<Term> term(int64_t id, const DateTime& date, std::vector<QString> bagNames) {
    Term t;
    t.id = id;
    t.date = date;
    for (const QString& name : bagNames) {
        Bag bag;
        bag.name = name;
        t.bags.push_back(std::make_shared<const Bag>(bag));
    }
    return std::make_shared<const Term>(t);
}

// Undoes iCalendar line folding, which is CRLF followed by a space, and then splits on CRLF. For
// example, "A\r\n B\r\nC\r\n" gives ["AB", "C"]; the empty piece after the final CRLF is dropped.
QStringList unfolded(const QByteArray& file) {
    QString text = QString::fromUtf8(file);
    text.replace(QStringLiteral("\r\n "), QString());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

class CalendarExportTest : public ::testing::Test {
  protected:
    // The expected UTC times assume Europe/Warsaw, for example 12:00 local on 1 March gives
    // DTSTAMP 110000Z.
    TzGuard zone{"Europe/Warsaw"};
    Location location() const {
        Location l;
        l.id = 4;
        l.name = QStringLiteral("ul. Lipowa");
        l.description = QStringLiteral("zabudowa jednorodzinna");
        return l;
    }
};

// All-day events end on the following day: 31 March ends 1 April, and 31 December ends 1 January
// 2025.
TEST_F(CalendarExportTest, OneAllDayEventPerTermWithStableIdsAndAReminder) {
    const RecordList<Term> terms = {
        term(21, DateTime::local(2024, 3, 31), {"Papier", "Szkło"}),  // summer time begins
        term(22, DateTime::local(2024, 12, 31), {}),                  // the year's last day
    };
    const QByteArray file =
        IcsExport::calendar(location(), terms, 1, 16, IcsExport::texts(QLocale(QLocale::Polish)),
                            DateTime::local(2024, 3, 1, 12));
    EXPECT_TRUE(file.endsWith("END:VCALENDAR\r\n"));
    // A "\n\n" would mean an empty line inside the file.
    EXPECT_FALSE(file.contains("\n\n"));
    const QStringList lines = unfolded(file);
    EXPECT_EQ(lines.first(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.count("BEGIN:VEVENT"), 2);
    EXPECT_EQ(lines.count("BEGIN:VALARM"), 2);
    EXPECT_TRUE(lines.contains("UID:varn-location-4-term-21@varn"));
    EXPECT_TRUE(lines.contains("UID:varn-location-4-term-22@varn"));
    EXPECT_TRUE(lines.contains("DTSTART;VALUE=DATE:20240331"));
    EXPECT_TRUE(lines.contains("DTEND;VALUE=DATE:20240401"));
    EXPECT_TRUE(lines.contains("DTSTART;VALUE=DATE:20241231"));
    EXPECT_TRUE(lines.contains("DTEND;VALUE=DATE:20250101"))
        << "the day after runs into a new year";
    // The comma between the bag names is escaped as "\,".
    EXPECT_TRUE(lines.contains("SUMMARY:Odbiór odpadów: Papier\\, Szkło"));
    EXPECT_TRUE(lines.contains("SUMMARY:Odbiór odpadów")) << "a term without bags";
    EXPECT_TRUE(lines.contains("LOCATION:ul. Lipowa (zabudowa jednorodzinna)"));
    EXPECT_TRUE(lines.contains("DTSTAMP:20240301T110000Z"));
    // A day before at 16:00 local time: 30 March is still winter time (UTC+1), 30 December too.
    EXPECT_TRUE(lines.contains("TRIGGER;VALUE=DATE-TIME:20240330T150000Z"));
    EXPECT_TRUE(lines.contains("TRIGGER;VALUE=DATE-TIME:20241230T150000Z"));
}

// With the stamp fixed, two identical calls must give byte-identical output.
TEST_F(CalendarExportTest, TheSameTermsGiveTheSameFile) {
    const RecordList<Term> terms = {term(5, DateTime::local(2024, 6, 3), {"Bio"})};
    const DateTime stamp = DateTime::local(2024, 5, 5, 8);
    EXPECT_EQ(IcsExport::calendar(location(), terms, 2, 7, IcsExport::texts(), stamp),
              IcsExport::calendar(location(), terms, 2, 7, IcsExport::texts(), stamp));
}

TEST(CalendarTextTest, EscapingAndFolding) {
    // Comma, semicolon and backslash get a backslash prefix, and both "\n" and "\r\n" become the
    // two characters "\n".
    EXPECT_EQ(IcsExport::escapeText("a,b;c\\d\ne\r\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
    // Folded at 75 octets without splitting a two-octet letter.
    const QString line = QStringLiteral("SUMMARY:") + QString(80, QChar(0x0142));  // "ł"
    const QByteArray folded = IcsExport::foldLine(line);
    const QList<QByteArray> pieces = folded.split('\n');
    // Splitting at '\n' keeps each piece's '\r', so a limit of 76 allows 75 octets of text.
    for (const QByteArray& piece : pieces) EXPECT_LE(piece.size(), 76) << "75 octets and CR";
    QByteArray joined = folded;
    joined.replace("\r\n ", "");
    EXPECT_EQ(QString::fromUtf8(joined), line + QStringLiteral("\r\n"));
    // A short line gains only the CRLF terminator.
    EXPECT_EQ(IcsExport::foldLine("SHORT"), "SHORT\r\n");
}

}  // namespace

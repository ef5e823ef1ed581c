// varnctl from end to end, as a resident would use it from a shell: login, synchronisation, the
// location choice, the schedule, a confirmation and the calendar export, each a separate run of
// the built program against a scripted schedule service on 127.0.0.1, with the local store in a
// temporary folder. The service keeps what the client saves, so later runs see it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "jux_common/classes/core/crypto.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "support/envelope_service.h"

namespace {

using Answer = EnvelopeService::Answer;

// Long enough to fold calendar lines, with commas to escape and Polish letters near the folds.
constexpr const char* kLongDescription =
    "strona północna, od skrzyżowania z ulicą Źródlaną do końca; zabudowa jednorodzinna";
// The label that listings and the schedule print for location 4: its name followed by its
// description in parentheses.
const QString kUlica = QStringLiteral("Ulica (") + QString::fromUtf8(kLongDescription) + u')';

// exitCode stays -1 when the program does not start, does not end in time or does not exit
// normally.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Serialises records through their own toJson into the array that a list call answers with.
template <class R>
Json listJson(const std::vector<R>& records) {
    Json list = Json::array();
    for (const R& record : records) list.push_back(record.toJson());
    return list;
}

// Dates relative to the day the test runs, so the past and future terms stay on their side of
// today.
DateTime daysFromToday(int days) {
    const DateTime now = DateTime::now();
    return DateTime::local(now.year(), now.month(), now.day() + days);
}

// The calendar's DATE form: dateFormat with its dashes removed.
QString icsDate(const DateTime& d) {
    return DateTimeExtensions::dateFormat(d).remove(u'-');
}

class VarnctlEndToEnd : public ::testing::Test {
  protected:
    // Builds a tree with 1 at the root, 2 and 3 under it and 4 under 2, plus three bags, terms 4
    // days before and 3 and 10 days after today, and four collections, all for location 4.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::exists(program())) << "build the varnctl target first";
        const DateTime stamp = DateTime::local(2024, 1, 1, 12);
        locations = {Location{.id = 1, .name = "Gmina", .timestamp = stamp},
                     Location{.id = 2, .parentID = 1, .name = "Osiedle A", .timestamp = stamp},
                     Location{.id = 3, .parentID = 1, .name = "Osiedle B", .timestamp = stamp},
                     Location{.id = 4,
                              .parentID = 2,
                              .name = "Ulica",
                              .description = QString::fromUtf8(kLongDescription),
                              .timestamp = stamp}};
        bags = {Bag{.id = 1, .name = "Papier", .order = 1, .timestamp = stamp},
                Bag{.id = 2, .name = "Szkło", .order = 2, .timestamp = stamp},
                Bag{.id = 3, .name = "Bio", .order = 3, .timestamp = stamp}};
        fractions = {Fraction{.id = 10, .name = "Gazety", .timestamp = stamp},
                     Fraction{.id = 11, .name = "Butelki", .timestamp = stamp}};
        assignments = {LocationBagFraction{.id = 100,
                                           .locationID = 2,
                                           .bagID = 1,
                                           .fractionID = 10,
                                           .allowed = true,
                                           .timestamp = stamp},
                       LocationBagFraction{.id = 101,
                                           .locationID = 2,
                                           .bagID = 2,
                                           .fractionID = 11,
                                           .allowed = true,
                                           .timestamp = stamp},
                       LocationBagFraction{.id = 102,
                                           .locationID = 2,
                                           .bagID = 3,
                                           .fractionID = 10,
                                           .allowed = false,
                                           .timestamp = stamp}};
        // Term 20 is in the past, 21 is the next collection and 22 a later one.
        terms = {Term{.id = 20, .date = daysFromToday(-4), .timestamp = stamp},
                 Term{.id = 21, .date = daysFromToday(3), .timestamp = stamp},
                 Term{.id = 22, .date = daysFromToday(10), .timestamp = stamp}};
        // Bag 1 is collected on terms 20 and 21 and bag 2 on 21 and 22; bag 3 has no collection.
        collections = {
            LocationBagTerm{
                .id = 30, .locationID = 4, .bagID = 1, .termID = 20, .timestamp = stamp},
            LocationBagTerm{
                .id = 31, .locationID = 4, .bagID = 1, .termID = 21, .timestamp = stamp},
            LocationBagTerm{
                .id = 32, .locationID = 4, .bagID = 2, .termID = 21, .timestamp = stamp},
            LocationBagTerm{
                .id = 33, .locationID = 4, .bagID = 2, .termID = 22, .timestamp = stamp}};
        // The stored password is the scrambled form keyed by the e-mail, which is what the login
        // handler compares against.
        account = User{.id = 7,
                       .name = "Ala",
                       .email = "ala@example.com",
                       .password = Crypto("ala@example.com").encodeString("sekret"),
                       .locationID = std::nullopt,
                       .timestamp = stamp};

        ASSERT_TRUE(service.listen());
        // Accepts only an exact match on e-mail and password, so typing "sekret" succeeds only if
        // the client scrambles it with the e-mail before sending.
        service.on("l.php", [this](const EnvelopeService::Call& call) {
            const User typed = User::fromJson(Json::parse(call.payload.toStdString()));
            if (typed.email != account.email || typed.password != account.password)
                return Answer::refuse("ERROR", "Zły login lub hasło");
            return Answer::ok(account.toJson());
        });
        // Keeps whatever user the client sends, with a fixed timestamp, so later getusers calls
        // and the test see the new location.
        service.on("setuser.php", [this](const EnvelopeService::Call& call) {
            User saved = User::fromJson(Json::parse(call.payload.toStdString()));
            saved.timestamp = DateTime::local(2024, 2, 1);
            account = saved;
            return Answer::ok(saved.toJson());
        });
        service.on("setconfirmation.php", [this](const EnvelopeService::Call& call) {
            Confirmation saved = Confirmation::fromJson(Json::parse(call.payload.toStdString()));
            // A new confirmation (id 0) gets 500 plus the number already stored, so the first one
            // becomes 500.
            if (saved.id == 0) saved.id = 500 + static_cast<int64_t>(confirmations.size());
            saved.timestamp = DateTime::local(2024, 2, 1);
            confirmations[saved.id] = saved;
            return Answer::ok(saved.toJson());
        });
        // These two answer from the current account and map at each call; the lists below are
        // fixed when SetUp runs.
        service.on("getusers.php", [this](const EnvelopeService::Call&) {
            return Answer::ok(listJson(std::vector<User>{account}));
        });
        service.on("getconfirmations.php", [this](const EnvelopeService::Call&) {
            std::vector<Confirmation> all;
            for (const auto& [id, confirmation] : confirmations) all.push_back(confirmation);
            return Answer::ok(listJson(all));
        });
        service.answer("getlocations.php", Answer::ok(listJson(locations)));
        service.answer("getbags.php", Answer::ok(listJson(bags)));
        service.answer("getfractions.php", Answer::ok(listJson(fractions)));
        service.answer("getlocationbagfractions.php", Answer::ok(listJson(assignments)));
        service.answer("getlocationbagterms.php", Answer::ok(listJson(collections)));
        service.answer("getterms.php", Answer::ok(listJson(terms)));
    }

    static QString program() {
        return QStringLiteral(VARN_TEST_BINARY_DIR "/tools/varnctl/varnctl");
    }

    // One run of varnctl with the global options of this test, `input` on standard input. The
    // event loop runs meanwhile, so that the service in this process can answer.
    Result varnctl(const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        // The service password goes in through the environment; every run gets the same data
        // folder and service options before its own arguments.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VARNCTL_SERVICE_PASSWORD", "test-password");
        process.setProcessEnvironment(environment);
        process.start(program(), QStringList{"--data-dir", folder.path(), "--service-url",
                                             service.baseUrl(), "--service-user", "varn"} +
                                     arguments);
        if (!process.waitForStarted(30000)) return {};
        process.write(input);
        // Closing the write channel gives the program end-of-file after the input, so a command
        // reading a password never waits for more.
        process.closeWriteChannel();
        QDeadlineTimer deadline(120000);
        // Each pass waits at most 20 ms, so the process state is checked often while events for
        // the service keep being processed.
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // After two minutes the run is killed and recorded as a failure, so a stuck run cannot
        // hang the test.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "varnctl did not end: " << arguments.join(' ').toStdString();
            return {};
        }
        return Result{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                      QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir folder;
    EnvelopeService service;
    std::vector<Location> locations;
    std::vector<Bag> bags;
    std::vector<Fraction> fractions;
    std::vector<LocationBagFraction> assignments;
    std::vector<Term> terms;
    std::vector<LocationBagTerm> collections;
    std::map<int64_t, Confirmation> confirmations;
    User account;
};

// Each step is a separate process, so a run sees only what earlier runs left in the data folder
// and in the service's state.
TEST_F(VarnctlEndToEnd, LoginSyncChooseScheduleConfirmExport) {
    // A wrong password: refused with the service's message.
    Result r = varnctl({"login", "ala@example.com"}, "zgadywane\n");
    // A refused login exits 1 and passes on the service's message unchanged.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Zły login lub hasło")) << r.err.toStdString();

    r = varnctl({"login", "ala@example.com"}, "sekret\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Logged in as Ala (ala@example.com).\n");
    // The Basic password came from the environment, not from the command line.
    const auto authorization = service.server().requests().back().header("authorization");
    ASSERT_TRUE(authorization.has_value());
    EXPECT_EQ(*authorization, "Basic " + QByteArray("varn:test-password").toBase64());

    r = varnctl({"sync"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Nine progress lines a ninth apart, rounded: 5 of 9 is 55.6 and prints as 56. No 100% line
    // comes before the closing message.
    EXPECT_EQ(r.out,
              "  0%\n 11%\n 22%\n 33%\n 44%\n 56%\n 67%\n 78%\n 89%\n"
              "Synchronised. Choose your location next: varnctl locations\n");

    r = varnctl({"locations"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without an argument, only the root is listed; the second column says whether a location has
    // children.
    EXPECT_EQ(r.out, "Location:\n1\tarea\tGmina\n");
    r = varnctl({"locations", "1"});
    // Osiedle A has location 4 under it and so is an area; Osiedle B has none and is a leaf.
    EXPECT_EQ(r.out, "Gmina:\n2\tarea\tOsiedle A\n3\tleaf\tOsiedle B\n");
    r = varnctl({"locations", "2"});
    EXPECT_EQ(r.out, "Osiedle A:\n4\tleaf\t" + kUlica + "\n");
    // Choosing a leaf makes it the user's location and saves the user through setuser.php.
    r = varnctl({"locations", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Your location is now " + kUlica + " (4).\n");
    EXPECT_EQ(account.locationID, 4);  // sent to the service

    r = varnctl({"schedule", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const Json schedule = Json::parse(r.out.toStdString());
    EXPECT_EQ(schedule["location"]["id"], 4);
    // With today between the terms, 21 (in 3 days) is next with both its bags, 22 comes after it
    // and 20 is past.
    EXPECT_EQ(schedule["next"]["id"], 21);
    EXPECT_EQ(schedule["next"]["date"],
              DateTimeExtensions::dateFormat(daysFromToday(3)).toStdString());
    EXPECT_EQ(schedule["next"]["bags"].size(), 2u);
    ASSERT_EQ(schedule["coming"].size(), 1u);
    EXPECT_EQ(schedule["coming"][0]["id"], 22);
    ASSERT_EQ(schedule["previous"].size(), 1u);
    EXPECT_EQ(schedule["previous"][0]["id"], 20);

    // Term 21, bag 1, quantity 2 matches collection 31. Bag 2 is due on the same day and shows 0
    // because it was not confirmed.
    r = varnctl({"confirm", "21", "1", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, DateTimeExtensions::dateFormat(daysFromToday(3)) +
                         " (term 21, confirmed): Papier 2, Szkło 0\n");
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(confirmations.begin()->second.locationBagTermID, 31);
    EXPECT_EQ(confirmations.begin()->second.qty, 2);

    // Bio is not collected on that day: refused, nothing sent, the term shown as stored.
    r = varnctl({"--lang", "pl", "confirm", "21", "3", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Nie można zaktualizować liczby worków.")) << r.err.toStdString();
    EXPECT_EQ(confirmations.size(), 1u);

    // The plain schedule reads the confirmation back from the local store and prints it in the
    // same words as confirm.
    r = varnctl({"schedule"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Location: " + kUlica + " (4)\nNext collection: " +
                                 DateTimeExtensions::dateFormat(daysFromToday(3)) +
                                 " (term 21, confirmed): Papier 2, Szkło 0\n"))
        << r.out.toStdString();

    const QString ics = folder.filePath("collections.ics");
    r = varnctl({"export-ics", ics});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray calendar = file.readAll();
    const QString text = QString::fromUtf8(calendar);
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(text.endsWith("END:VCALENDAR\r\n"));
    // Only terms from today on become events: 21 and 22, not past term 20.
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 2);
    EXPECT_TRUE(text.contains("UID:varn-location-4-term-21@varn\r\n"));
    EXPECT_TRUE(text.contains("UID:varn-location-4-term-22@varn\r\n"));
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:" + icsDate(daysFromToday(3)) + "\r\n"));
    // An all-day event ends on the day after it starts.
    EXPECT_TRUE(text.contains("DTEND;VALUE=DATE:" + icsDate(daysFromToday(4)) + "\r\n"));
    // The bag names are joined with a comma, which calendar text must escape.
    EXPECT_TRUE(text.contains("SUMMARY:Waste collection: Papier\\, Szkło\r\n"));
    // The alarm one day before at 16:00 local time (the account's settings), in UTC.
    const DateTime alarm = DateTime::local(daysFromToday(2).year(), daysFromToday(2).month(),
                                           daysFromToday(2).day(), 16)
                               .toUtc();
    const QString trigger = QStringLiteral("TRIGGER;VALUE=DATE-TIME:%1T%2%3%4Z")
                                .arg(icsDate(alarm))
                                .arg(alarm.hour(), 2, 10, QLatin1Char('0'))
                                .arg(alarm.minute(), 2, 10, QLatin1Char('0'))
                                .arg(alarm.second(), 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(text.contains(trigger + "\r\n")) << text.toStdString();
    // Folded at 75 octets, never inside a character; unfolded, the texts are whole and escaped.
    for (const QByteArray& line : calendar.split('\n')) {
        // Splitting on '\n' leaves the CR at the end of each line, hence the limit of 76.
        EXPECT_LE(line.size(), 76) << line.toStdString();  // 75 octets and the CR
        // A line that split a UTF-8 character would not survive decoding and re-encoding
        // unchanged.
        EXPECT_EQ(QString::fromUtf8(line).toUtf8(), line) << line.toStdString();
    }
    // At least one fold must occur, which the long description ensures.
    EXPECT_TRUE(calendar.contains("\r\n "));
    QString unfolded = text;
    // Unfolding removes each CRLF followed by a space; the LOCATION line must then hold kUlica
    // with its commas and semicolons escaped.
    unfolded.remove(QStringLiteral("\r\n "));
    QString escaped = kUlica;
    escaped.replace(u',', QStringLiteral("\\,")).replace(u';', QStringLiteral("\\;"));
    EXPECT_TRUE(unfolded.contains("\r\nLOCATION:" + escaped + "\r\n")) << text.toStdString();

    r = varnctl({"logout"});
    EXPECT_EQ(r.exitCode, 0);
    r = varnctl({"schedule"});
    // After logout no session is stored, so schedule exits 1.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("nobody is logged in")) << r.err.toStdString();
}

TEST_F(VarnctlEndToEnd, SyncFailureGivesItsMessageAndStatusOne) {
    // The refusal ends the run after the second progress line, and its message is passed through
    // with status 1.
    service.answer("getbags.php", Answer::refuse("ERROR", "Przerwa techniczna"));
    const Result r = varnctl({"sync"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "  0%\n 11%\n");
    EXPECT_EQ(r.err, "varnctl: synchronisation failed: Przerwa techniczna\n");
}

TEST_F(VarnctlEndToEnd, UsageAndHelp) {
    // Every command answers --help with status 0 and a usage line that names it.
    for (const char* command : {"login", "register", "logout", "sync", "locations", "schedule",
                                "confirm", "export-ics"}) {
        const Result help = varnctl({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: varnctl ") + command))
            << help.out.toStdString();
    }
    const struct {
        QStringList arguments;
        QByteArray input;
    } wrong[] = {{{"confirm", "21", "x", "1"}, {}},  {{"confirm", "21", "1", "-1"}, {}},
                 {{"locations", "a"}, {}},           {{"schedule", "--xml"}, {}},
                 {{"login", "ala@example.com"}, {}},  // no password
                 {{"register", "Ala"}, "p\n"}};
    for (const auto& c : wrong) {
        const Result r = varnctl(c.arguments, c.input);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(' ').toStdString();
        // Usage errors must be caught before any request reaches the service.
        EXPECT_TRUE(service.calls().empty()) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace

// What the state machine's tests share: a real AppRepository over a scripted service on
// 127.0.0.1 and a real local database in a temporary folder, a reminder platform that records
// what it is asked, a fixed clock, a recorder of every delivered state, and a one-line
// description of each state kind so that expected sequences read as plain lists.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/app_bloc.h"
#include "app/classes/notification_manager.h"
#include "app/models/confirmation.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/repositories/app_repository.h"
#include "app/repositories/local/hive_database.h"
#include "jux_common/classes/core/clock.h"
#include "jux_common/extensions/object.h"
#include "support/envelope_service.h"
#include "support/run_task.h"

namespace bloc_test {

// Wraps a record, moved in, in the shared pointer-to-const form that the local saves take.
template <class R>
RecordPtr<R> make(R record) {
    return std::make_shared<const R>(std::move(record));
}

// Joins each record's id with commas, so an empty list yields an empty string. It accepts any
// range of pointers to records with an id.
inline std::string ids(const auto& list) {
    std::string text;
    for (const auto& record : list) {
        if (!text.empty()) text += ",";
        text += std::to_string(record->id);
    }
    return text;
}

// "id:confirmed" of each bag.
inline std::string bagCounts(const RecordList<Bag>& bags) {
    std::string text;
    for (const auto& bag : bags) {
        if (!text.empty()) text += ",";
        text += std::to_string(bag->id) + ":" + std::to_string(bag->confirmed);
    }
    return text;
}

// "id{+allowed ids -not allowed ids}" of each bag.
inline std::string bagFractions(const RecordList<Bag>& bags) {
    std::string text;
    for (const auto& bag : bags) {
        if (!text.empty()) text += ",";
        text += std::to_string(bag->id) + "{";
        // A bag with fraction 10 allowed and 12 not allowed prints as "1{+10-12}". The fractions
        // keep the order in which the bag holds them.
        for (const auto& fraction : bag->fractions)
            text += (fraction->allowed ? "+" : "-") + std::to_string(fraction->id);
        text += "}";
    }
    return text;
}

// Prints each term's id with its bags' confirmed counts in brackets, for example "22[1:0,2:0]" for
// a term holding bags 1 and 2 with nothing confirmed.
inline std::string termBags(const RecordList<Term>& terms) {
    std::string text;
    for (const auto& term : terms) {
        if (!text.empty()) text += ",";
        text += std::to_string(term->id) + "[" + bagCounts(term->bags) + "]";
    }
    return text;
}

inline std::string quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

// One line per state: its kind and what a screen would read from it.
inline std::string describe(const std::shared_ptr<const AppState>& state) {
    // Each branch downcasts to one kind and appends the fields a screen reads. The order of the
    // branches cannot change the result, because every kind is final and so at most one cast
    // succeeds. A kind without a branch prints as its bare name.
    const std::string kind = state->kindName().toStdString();
    const AppState* s = state.get();
    if (auto* x = dynamic_cast<const SplashScreenSuccessful*>(s))
        return kind + "(alive=" + std::to_string(x->isAlive) +
               " location=" + std::to_string(x->hasLocation) + ")";
    if (auto* x = dynamic_cast<const SplashScreenFailed*>(s))
        return kind + (x->message ? "(" + quoted(*x->message) + ")" : "");
    if (auto* x = dynamic_cast<const LoginFailed*>(s)) return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const RegistrationFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const MainScreenSuccessful*>(s)) {
        // The line shows "none" when the schedule yields no next term.
        const RecordPtr<Term> next = x->schedule.getNextTerm();
        return kind + "(location=" + std::to_string(x->schedule.location->id) +
               " next=" + (next ? std::to_string(next->id) : "none") + ")";
    }
    if (auto* x = dynamic_cast<const MainScreenFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const SynchronizationInProgress*>(s))
        return kind + "(" + std::to_string(static_cast<int>(x->progress * 9 + 0.5)) + "/9)";
    if (auto* x = dynamic_cast<const SynchronizationSuccessful*>(s))
        return kind + "(locationRequired=" + std::to_string(x->locationRequired) + ")";
    if (auto* x = dynamic_cast<const SynchronizationFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const LocationsSuccessful*>(s))
        return kind + "(" + std::to_string(x->location->id) + " " + quoted(x->location->name) +
               " children=" + ids(x->location->childrens) + ")";
    if (auto* x = dynamic_cast<const NextTermsScreenSuccessful*>(s))
        return kind + "(" + termBags(x->terms) + ")";
    if (auto* x = dynamic_cast<const PrevTermsScreenSuccessful*>(s))
        return kind + "(" + termBags(x->terms) + ")";
    if (auto* x = dynamic_cast<const BagListScreenSuccessful*>(s))
        return kind + "(" + termBags({x->term}) + ")";
    if (auto* x = dynamic_cast<const BagListScreenFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditTermsScreenInProgress*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditTermsScreenSuccessful*>(s))
        return kind + "(terms=" + termBags(x->terms) + " bags=" + ids(x->bags) + ")";
    if (auto* x = dynamic_cast<const EditTermsScreenFailed*>(s))
        return kind + "(terms=" + (x->terms ? ids(*x->terms) : "none") +
               " bags=" + (x->bags ? ids(*x->bags) : "none") + " " + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const UsersScreenInProgress*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const UsersScreenSuccessful*>(s)) {
        std::string text;
        for (const auto& user : x->users) {
            if (!text.empty()) text += ",";
            // A user without a location prints "-" after the @.
            text += std::to_string(user->id) + "@" +
                    (user->location ? std::to_string(user->location->id) : "-");
        }
        return kind + "(" + text + ")";
    }
    if (auto* x = dynamic_cast<const UsersScreenFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditLocationsScreenInProgress*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditLocationsScreenSuccessful*>(s))
        return kind + "(parent=" + (x->parent ? std::to_string(x->parent->id) : "none") +
               " locations=" + ids(x->locations) + ")";
    if (auto* x = dynamic_cast<const EditLocationsScreenFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditFractionsScreenInProgress*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditFractionsScreenSuccessful*>(s))
        return kind + "(" + ids(x->fractions) + ")";
    if (auto* x = dynamic_cast<const EditFractionsScreenFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditBagsScreenInProgress*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditBagsScreenSuccessful*>(s))
        return kind + "(" + ids(x->bags) + ")";
    if (auto* x = dynamic_cast<const EditBagsScreenFailed*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditLocationBagsScreenInProgress*>(s))
        return kind + "(" + quoted(x->message) + ")";
    if (auto* x = dynamic_cast<const EditLocationBagsScreenSuccessful*>(s))
        return kind + "(bags=" + bagFractions(x->bags) +
               " locationBags=" + bagFractions(x->locationBags) +
               " fractions=" + ids(x->fractions) + ")";
    return kind;
}

// The reminder platform as a recorder: permissions granted, every call noted, a moment not in
// the future refused as the real scheduler does, and an optional failure of every plan.
class RecordingPlatform : public NotificationPlatform {
  public:
    // Holds each initialize, cancelAll and schedule call in the order received, as text.
    // Permission queries are not recorded.
    std::vector<std::string> calls;
    // What the scheduler currently holds: cancelAll empties it, and only accepted plans are added.
    std::vector<PlannedNotification> planned;
    // When set, every schedule call throws after it has been recorded.
    bool refuseAll = false;

    QCoro::Task<> initialize(QString) override {
        calls.push_back("initialize");
        co_return;
    }
    // Both permission queries answer granted for every kind, so bloc tests never have to script
    // permissions.
    QCoro::Task<PermissionStatus> permissionStatus(NotificationPermission) override {
        co_return PermissionStatus::granted;
    }
    QCoro::Task<PermissionStatus> requestPermission(NotificationPermission) override {
        co_return PermissionStatus::granted;
    }
    QCoro::Task<> cancelAll() override {
        calls.push_back("cancelAll");
        planned.clear();
        co_return;
    }
    QCoro::Task<> schedule(PlannedNotification notification) override {
        calls.push_back("schedule " + std::to_string(notification.id));
        // The call is recorded before the check, so refused attempts still show in calls. A moment
        // equal to now counts as not in the future.
        if (refuseAll || !notification.moment.isAfter(DateTime::now()))
            throw std::runtime_error("refused by the scheduler");
        planned.push_back(std::move(notification));
        co_return;
    }
};

// The read scripts that SetUp answers with an empty list, so a synchronisation finds nothing new
// unless a test scripts otherwise.
inline const QString kGetPaths[] = {"getbags.php",
                                    "getfractions.php",
                                    "getlocations.php",
                                    "getlocationbagfractions.php",
                                    "getlocationbagterms.php",
                                    "getterms.php",
                                    "getusers.php",
                                    "getconfirmations.php"};

// The day of the tests: Sunday 5 May 2024, 08:00 local time.
inline int64_t testNow() {
    // Seeded term 20 falls before this morning and terms 21 to 23 fall after it, which decides
    // which term counts as next.
    return DateTime::local(2024, 5, 5, 8).millisecondsSinceEpoch();
}

// The seeded municipality:
//   locations 1 "Gmina" (top) > 2 "Osiedle A" > 4 "Ulica"; 1 > 3 "Osiedle B" (leaf)
//   bags 1 Papier (order 1), 2 Szkło (2), 3 Bio (3); fractions 10 Gazety, 11 Butelki, 12 Folia
//   assignments at 2: bag 1 + fraction 10 (100), bag 2 + 11 (101), bag 1 - 12 (102)
//   terms 20 (1 May), 21 (9 May), 22 (16 May), 23 (23 May)
//   collections at 4: 30 bag 1 on 20, 31 bag 2 on 21, 32 bag 1 on 22, 33 bag 2 on 22
//   users 7 Ala (location 4, current), 8 Ola (locked, location 3); confirmation 40: 30, 7, qty 2
class BlocTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Each test opens its database in a new folder, which QTemporaryDir deletes when the
        // fixture is destroyed.
        ASSERT_TRUE(folder.isValid());
        const auto failure = HiveDatabase::instance().open(folder.path());
        // The streamed message is evaluated only when the assertion fails, so failure is
        // dereferenced only when it holds a value.
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        // The service must be listening before rebuild reads its baseUrl.
        ASSERT_TRUE(service.listen());
        // Every kind unchanged at the service unless a test says otherwise; saves echo the
        // record with an id for a new one.
        for (const QString& path : kGetPaths)
            service.answer(path, EnvelopeService::Answer::ok(QStringLiteral("[]")));
        for (const char* path : {"setbag.php", "setfraction.php", "setlocation.php", "setuser.php",
                                 "setconfirmation.php", "setterms.php", "setlocationbagterms.php",
                                 "setlocationbagfractions.php"})
            service.on(path, [this](const EnvelopeService::Call& call) { return echo(call); });
        // Builds the first bloc. Tests that need other pauses call rebuild again.
        rebuild();
    }

    void TearDown() override {
        // Waits for running handlers first, so that nothing is still using the repository or the
        // database when they are torn down. The objects are then destroyed bloc first, and the
        // shared database is closed last so that the next test can open a new folder.
        waitIdle();
        bloc.reset();
        repository.reset();
        dataSource.reset();
        HiveDatabase::instance().close();
    }

    // A new bloc (and repository) with the given pauses.
    void rebuild(std::chrono::milliseconds splashPause = std::chrono::milliseconds(1),
                 std::chrono::milliseconds accountPause = std::chrono::milliseconds(1)) {
        // The old bloc goes before the repository and data source it was built over, and the
        // repository before its data source.
        bloc.reset();
        repository.reset();
        dataSource.reset();
        dataSource = std::make_unique<HttpDataSource>(service.baseUrl(), QStringLiteral("varn"),
                                                      QStringLiteral("test"));
        repository = std::make_unique<AppRepository>(*dataSource, LocalRepository(), connectivity);
        // The fixture's notification manager is passed, so reminder work triggered by the bloc
        // shows up in platform->calls.
        bloc = std::make_unique<AppBloc>(*repository, splashPause, accountPause, &notifications);
        // Appends every delivered state. The connection lives as long as this bloc, and run clears
        // the list before each event.
        QObject::connect(
            bloc.get(), &AppBloc::stateChanged,
            [this](std::shared_ptr<const AppState> state) { states.push_back(std::move(state)); });
    }

    // Queues the event without waiting for its handler to end.
    void english() { bloc->add<TranslationEvent>(AppLocalizations::of(QLocale(QLocale::English))); }
    void polish() { bloc->add<TranslationEvent>(AppLocalizations::of(QLocale(QLocale::Polish))); }

    // Processes events until every handler has ended (at most 30 seconds, then the test fails).
    void waitIdle() {
        // There is nothing to wait for when no bloc exists, for example in TearDown after SetUp
        // failed before rebuild.
        if (!bloc) return;
        // WaitForMoreEvents blocks for at most 50 ms per pass, so the loop neither spins nor
        // overshoots the deadline by much. A handler still running after 30 s is reported by the
        // EXPECT instead of hanging the test.
        QDeadlineTimer deadline(30000);
        while (bloc->runningHandlers() > 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(bloc->runningHandlers(), 0) << "a handler did not end";
    }

    // Adds the event, waits for every handler to end and returns the states delivered meanwhile.
    std::vector<std::string> run(std::shared_ptr<const AppEvent> event) {
        // Clears the list first, so the result holds only states delivered while this event and
        // the handlers it starts ran. Each state becomes its describe line.
        states.clear();
        bloc->add(std::move(event));
        waitIdle();
        std::vector<std::string> lines;
        for (const auto& state : states) lines.push_back(describe(state));
        return lines;
    }

    template <class R>
    void store(R record) {
        const RecordPtr<R> saved = make(std::move(record));
        if constexpr (std::is_same_v<R, Bag>) runTask(local.setBag(saved));
        if constexpr (std::is_same_v<R, Fraction>) runTask(local.setFraction(saved));
        if constexpr (std::is_same_v<R, Location>) runTask(local.setLocation(saved));
        if constexpr (std::is_same_v<R, LocationBagFraction>)
            runTask(local.setLocationBagFraction(saved));
        if constexpr (std::is_same_v<R, LocationBagTerm>) runTask(local.setLocationBagTerm(saved));
        if constexpr (std::is_same_v<R, Term>) runTask(local.setTerm(saved));
        if constexpr (std::is_same_v<R, Confirmation>) runTask(local.setConfirmation(saved));
        if constexpr (std::is_same_v<R, User>) runTask(local.setUser(saved));
    }

    // One shared stamp for every seeded record, earlier than testNow.
    static DateTime stamp() { return DateTime::local(2024, 4, 1, 12); }

    static User ala() {
        return User{.id = 7,
                    .name = "Ala",
                    .email = "ala@example.com",
                    .password = "x",
                    .locationID = 4,
                    .timestamp = stamp()};
    }

    // With withCurrentUser false, the records are stored but no current user is set.
    void seed(bool withCurrentUser = true) {
        store(Location{.id = 1, .name = "Gmina", .icon = "", .timestamp = stamp()});
        store(Location{.id = 2, .parentID = 1, .name = "Osiedle A", .timestamp = stamp()});
        store(Location{.id = 3, .parentID = 1, .name = "Osiedle B", .timestamp = stamp()});
        store(Location{.id = 4, .parentID = 2, .name = "Ulica", .timestamp = stamp()});
        store(Bag{.id = 1, .name = "Papier", .order = 1, .timestamp = stamp()});
        store(Bag{.id = 2, .name = "Szkło", .order = 2, .timestamp = stamp()});
        store(Bag{.id = 3, .name = "Bio", .order = 3, .timestamp = stamp()});
        store(Fraction{.id = 10, .name = "Gazety", .timestamp = stamp()});
        store(Fraction{.id = 11, .name = "Butelki", .timestamp = stamp()});
        store(Fraction{.id = 12, .name = "Folia", .timestamp = stamp()});
        // At location 2, bag 1 allows fraction 10 and refuses 12, and bag 2 allows 11.
        store(LocationBagFraction{.id = 100,
                                  .locationID = 2,
                                  .bagID = 1,
                                  .fractionID = 10,
                                  .allowed = true,
                                  .timestamp = stamp()});
        store(LocationBagFraction{.id = 101,
                                  .locationID = 2,
                                  .bagID = 2,
                                  .fractionID = 11,
                                  .allowed = true,
                                  .timestamp = stamp()});
        store(LocationBagFraction{.id = 102,
                                  .locationID = 2,
                                  .bagID = 1,
                                  .fractionID = 12,
                                  .allowed = false,
                                  .timestamp = stamp()});
        store(Term{.id = 20, .date = DateTime::local(2024, 5, 1), .timestamp = stamp()});
        store(Term{.id = 21, .date = DateTime::local(2024, 5, 9), .timestamp = stamp()});
        store(Term{.id = 22, .date = DateTime::local(2024, 5, 16), .timestamp = stamp()});
        store(Term{.id = 23, .date = DateTime::local(2024, 5, 23), .timestamp = stamp()});
        // Term 22 carries two collections at location 4, so one term can list two bags.
        store(LocationBagTerm{
            .id = 30, .locationID = 4, .bagID = 1, .termID = 20, .timestamp = stamp()});
        store(LocationBagTerm{
            .id = 31, .locationID = 4, .bagID = 2, .termID = 21, .timestamp = stamp()});
        store(LocationBagTerm{
            .id = 32, .locationID = 4, .bagID = 1, .termID = 22, .timestamp = stamp()});
        store(LocationBagTerm{
            .id = 33, .locationID = 4, .bagID = 2, .termID = 22, .timestamp = stamp()});
        store(ala());
        // This user has deleted set and no password.
        store(User{.id = 8,
                   .name = "Ola",
                   .email = "ola@example.com",
                   .locationID = 3,
                   .deleted = true,
                   .timestamp = stamp()});
        // The only confirmation: collection 30 by user 7, quantity 2.
        store(Confirmation{
            .id = 40, .locationBagTermID = 30, .userID = 7, .qty = 2, .timestamp = stamp()});
        if (withCurrentUser) setCurrentUser(ala());
    }

    void setCurrentUser(User user) { runTask(local.setCurrentUser(make(std::move(user)))); }
    RecordPtr<User> currentUser() { return runTask(local.getCurrentUser()); }

    // The payloads (unscrambled) that the client sent to one script.
    std::vector<Json> sent(const QString& path) const {
        // Decodes each payload recorded for the path, in the order the service recorded the calls.
        std::vector<Json> payloads;
        for (const auto& call : service.callsTo(path))
            payloads.push_back(Json::parse(call.payload.toStdString()));
        return payloads;
    }

    // A save script: the record(s) sent, with ids from 500 up for new ones and a fresh stamp.
    EnvelopeService::Answer echo(const EnvelopeService::Call& call) {
        // A zero ID marks a new record. It takes nextId, which then advances, so two new records
        // in one array get 500 and 501. Every record gets the same fixed Timestamp.
        Json payload = Json::parse(call.payload.toStdString());
        const auto fill = [this](Json& record) {
            if (record["ID"].get<int64_t>() == 0) record["ID"] = nextId++;
            record["Timestamp"] = "2024-05-05 08:00:00";
        };
        if (payload.is_array())
            for (Json& record : payload) fill(record);
        else
            fill(payload);
        // Answers with the changed payload, shaped as sent: an array or a single object.
        return EnvelopeService::Answer::ok(payload);
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    Clock::Fixed clock{testNow()};
    QTemporaryDir folder;
    EnvelopeService service;
    // Shared with each repository that rebuild creates, so a change made by a test outlasts a
    // rebuild.
    std::shared_ptr<FixedConnectivity> connectivity = std::make_shared<FixedConnectivity>(true);
    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    // The second argument turns reminders on, so the bloc's reminder work reaches platform on
    // whatever system the tests run.
    NotificationManager notifications{platform, true};
    // Used by store, setCurrentUser and currentUser to write and read local data directly, beside
    // the repository's own LocalRepository.
    LocalRepository local;
    std::unique_ptr<HttpDataSource> dataSource;
    std::unique_ptr<AppRepository> repository;
    // Declared in dependency order, so member destruction would also take the bloc first.
    std::unique_ptr<AppBloc> bloc;
    std::vector<std::shared_ptr<const AppState>> states;
    // The next id that echo hands out. It is not reset by rebuild.
    int64_t nextId = 500;
};

}  // namespace bloc_test

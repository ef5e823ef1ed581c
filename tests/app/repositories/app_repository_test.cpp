#include "app/repositories/app_repository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/repositories/local/store/store_error.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "support/envelope_service.h"
#include "support/run_task.h"
#include "tz_guard.h"

using Answer = EnvelopeService::Answer;
using Call = EnvelopeService::Call;

namespace {

const QString kIsAlive = QStringLiteral("is_alive.php");

// Builds a local time in 2024 at the full hour; with the zone fixed to Warsaw, `at(1, 1)` formats
// as "2024-01-01 12:00:00".
DateTime at(int month, int day, int hour = 12) {
    return DateTime::local(2024, month, day, hour, 0, 0);
}

template <class R>
RecordPtr<R> record(int64_t id, DateTime timestamp = at(1, 1), bool deleted = false) {
    // Value-initialised so every field except id, timestamp and deleted keeps its default; the
    // result is shared as a const record, the form the repositories take.
    R r{};
    r.id = id;
    r.timestamp = timestamp;
    r.deleted = deleted;
    return std::make_shared<const R>(r);
}

template <class R>
std::vector<int64_t> idsOf(const RecordList<R>& records) {
    std::vector<int64_t> ids;
    for (const auto& r : records) ids.push_back(r->id);
    return ids;
}

template <class R>
Json arrayOf(const RecordList<R>& records) {
    // The JSON array the service would send back for these records.
    return recordsToJson(records);
}

std::vector<QString> pathsOf(const std::vector<Call>& calls) {
    std::vector<QString> paths;
    for (const Call& call : calls) paths.push_back(call.path);
    return paths;
}

// The message of the RepositoryError that `task` ends with (a test failure otherwise).
template <class T>
QString failureOf(QCoro::Task<T> task) {
    // Runs the task to its end; anything other than a RepositoryError, or no error at all, records
    // a test failure and returns a marker string.
    try {
        runTask(std::move(task));
    } catch (const RepositoryError& error) {
        return error.message;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a RepositoryError: " << other.what();
        return QStringLiteral("<other>");
    }
    ADD_FAILURE() << "no error";
    return QStringLiteral("<none>");
}

// Members are built in declaration order: the service must listen before `source` reads its base
// URL, and `repository` needs `source`, `local` and `connectivity` to exist first.
class AppRepositoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The service failed to bind a port; every exchange would fail, so the test stops here.
        ASSERT_TRUE(listening);
        // The database singleton is reopened in this test's own empty folder; `open` returns a
        // message only on failure.
        ASSERT_FALSE(db.open(dir.path()).has_value());
    }
    void TearDown() override { db.close(); }

    // Makes the service answer every list script with an empty array, so that a test can count
    // exchanges without caring for the payload.
    void answerEveryListEmpty() {
        for (const char* path :
             {"getbags.php", "getfractions.php", "getlocations.php", "getlocationbagfractions.php",
              "getlocationbagterms.php", "getterms.php", "getusers.php", "getconfirmations.php"})
            service.answer(QString::fromLatin1(path), Answer::ok(Json::array()));
    }

    // Pins the time zone so local times format and compare the same on every machine.
    TzGuard tz{"Europe/Warsaw"};
    QTemporaryDir dir;
    HiveDatabase& db = HiveDatabase::instance();
    LocalRepository local{db};
    EnvelopeService service;
    bool listening = service.listen();
    HttpDataSource source{service.baseUrl(), QStringLiteral("u"), QStringLiteral("p")};
    // Starts connected; tests flip `connected` to simulate going offline and read `queries` to
    // count reachability checks.
    std::shared_ptr<FixedConnectivity> connectivity = std::make_shared<FixedConnectivity>(true);
    AppRepository repository{source, local, connectivity};
};

// One record kind as the facade sees it.
template <class R>
struct Kind {
    const char* path;
    QCoro::Task<RecordList<R>> (AppRepository::*get)(DateTime);
    QCoro::Task<DateTime> (AppRepository::*timestamp)();
    QCoro::Task<RecordPtr<R>> (LocalRepository::*save)(RecordPtr<R>);
    QCoro::Task<RecordList<R>> (LocalRepository::*read)();
    // Whether the local read of this kind keeps deleted records; only users do in the test below.
    bool listsDeleted;
};

// A refresh of one kind: the changes after `since` are asked for, saved in the order of the
// reply (a later record of the same id wins, a deleted one is saved too), then the local read
// answers.
template <class R>
void checkRefresh(EnvelopeService& service, AppRepository& repository, LocalRepository& local,
                  const Kind<R>& kind) {
    SCOPED_TRACE(kind.path);
    // Calls from an earlier kind are dropped, so the path check at the end sees only this refresh.
    service.clearCalls();
    for (int64_t id : {1, 2, 3}) runTask((local.*kind.save)(record<R>(id, at(1, 1))));
    // With records 1 to 3 stamped at noon on 1 January, the newest change time is that noon, which
    // becomes the `since` sent to the service.
    const DateTime since = runTask((repository.*kind.timestamp)());
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(since), QStringLiteral("2024-01-01 12:00:00"));

    // Id 9 comes twice, so the copy stamped 4 March must win over 1 March; id 3 comes back
    // deleted.
    const RecordList<R> changes{record<R>(9, at(3, 1)), record<R>(2, at(3, 2)),
                                record<R>(3, at(3, 3), true), record<R>(9, at(3, 4))};
    service.answer(QString::fromLatin1(kind.path), Answer::ok(arrayOf(changes)));
    const RecordList<R> result = runTask((repository.*kind.get)(since));

    // Deleted id 3 disappears from every kind but users, which list it.
    const std::vector<int64_t> expected =
        kind.listsDeleted ? std::vector<int64_t>{1, 2, 3, 9} : std::vector<int64_t>{1, 2, 9};
    EXPECT_EQ(idsOf(result), expected);
    // Exactly what the local copy now answers.
    EXPECT_EQ(idsOf(runTask((local.*kind.read)())), expected);
    for (const auto& r : result) {
        if (r->id == 9) {
            EXPECT_TRUE(r->timestamp.isAtSameMomentAs(at(3, 4)));
        }
        if (r->id == 3) {
            EXPECT_TRUE(r->deleted);
        }
    }
    // The change time moves to 4 March, the newest stamp among the saved live records.
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(runTask((repository.*kind.timestamp)())),
              QStringLiteral("2024-03-04 12:00:00"));

    // Reachability first, then the kind's script with the time as the payload.
    EXPECT_EQ(pathsOf(service.calls()),
              (std::vector<QString>{kIsAlive, QString::fromLatin1(kind.path)}));
    // The payload of the list script is the `since` time in the same text format.
    EXPECT_EQ(service.calls().back().payload, QStringLiteral("2024-01-01 12:00:00"));
}

// Kinds share one database, so each `checkRefresh` works on its own box and the ids never mix.
TEST_F(AppRepositoryTest, RefreshOfEveryKindSavesTheChangesInReplyOrderThenReadsLocally) {
    using AR = AppRepository;
    using LR = LocalRepository;
    // Only `User` passes true for listing deleted records.
    checkRefresh<Bag>(
        service, repository, local,
        {"getbags.php", &AR::getBags, &AR::getBagsTimestamp, &LR::setBag, &LR::getBags, false});
    checkRefresh<Fraction>(service, repository, local,
                           {"getfractions.php", &AR::getFractions, &AR::getFractionsTimestamp,
                            &LR::setFraction, &LR::getFractions, false});
    checkRefresh<Location>(service, repository, local,
                           {"getlocations.php", &AR::getLocations, &AR::getLocationsTimestamp,
                            &LR::setLocation, &LR::getLocations, false});
    checkRefresh<LocationBagFraction>(
        service, repository, local,
        {"getlocationbagfractions.php", &AR::getLocationBagFractions,
         &AR::getLocationBagFractionsTimestamp, &LR::setLocationBagFraction,
         &LR::getLocationBagFractions, false});
    checkRefresh<LocationBagTerm>(
        service, repository, local,
        {"getlocationbagterms.php", &AR::getLocationBagTerms, &AR::getLocationBagTermsTimestamp,
         &LR::setLocationBagTerm, &LR::getLocationBagTerms, false});
    checkRefresh<Term>(service, repository, local,
                       {"getterms.php", &AR::getTerms, &AR::getTermsTimestamp, &LR::setTerm,
                        &LR::getTerms, false});
    checkRefresh<User>(
        service, repository, local,
        {"getusers.php", &AR::getUsers, &AR::getUsersTimestamp, &LR::setUser, &LR::getUsers, true});
    checkRefresh<Confirmation>(
        service, repository, local,
        {"getconfirmations.php", &AR::getConfirmations, &AR::getConfirmationsTimestamp,
         &LR::setConfirmation, &LR::getConfirmations, false});

    // Everything went to disk: a fresh start reads the same copy.
    db.close();
    // Reopening the same folder rereads the files, so these reads prove the saves were written to
    // disk and were not only held in memory.
    ASSERT_FALSE(db.open(dir.path()).has_value());
    // Terms drop deleted id 3; users keep it.
    EXPECT_EQ(idsOf(runTask(local.getTerms())), (std::vector<int64_t>{1, 2, 9}));
    EXPECT_EQ(idsOf(runTask(local.getUsers())), (std::vector<int64_t>{1, 2, 3, 9}));
}

TEST_F(AppRepositoryTest, AnEmptyReplyLeavesExactlyTheLocalRecords) {
    runTask(local.setTerm(record<Term>(4)));
    runTask(local.setTerm(record<Term>(2)));
    answerEveryListEmpty();
    // Local ids 4 and 2 come back as 2, 4: the local read orders by id, not by save order.
    EXPECT_EQ(idsOf(runTask(repository.getTerms(at(1, 1)))), (std::vector<int64_t>{2, 4}));
}

TEST_F(AppRepositoryTest, ADeletionInTheReplyDisappearsFromThatSameRead) {
    runTask(local.setBag(record<Bag>(1)));
    runTask(local.setBag(record<Bag>(2)));
    service.answer(QStringLiteral("getbags.php"),
                   Answer::ok(arrayOf(RecordList<Bag>{record<Bag>(1, at(2, 1), true)})));
    // The deleted bag 1 is saved, so the local read hides it at once.
    EXPECT_EQ(idsOf(runTask(repository.getBags(at(1, 1)))), (std::vector<int64_t>{2}));
    // Deleted records do not count for the change time, so the next refresh asks again.
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(runTask(repository.getBagsTimestamp())),
              QStringLiteral("2024-01-01 12:00:00"));
}

// Three levels of failure to reach the service each fall back to the local copy without raising an
// error.
TEST_F(AppRepositoryTest, WithoutTheServiceReadsComeFromTheLocalCopyWithoutError) {
    runTask(local.setBag(record<Bag>(3)));
    answerEveryListEmpty();

    // No connection at all: the service is not even asked.
    connectivity->connected = false;
    EXPECT_EQ(idsOf(runTask(repository.getBags(at(1, 1)))), (std::vector<int64_t>{3}));
    // When the device is offline the facade returns before any HTTP call.
    EXPECT_TRUE(service.calls().empty());

    // A connection, but the service says it is not well: only the reachability question.
    connectivity->connected = true;
    service.setAlive(false);
    EXPECT_EQ(idsOf(runTask(repository.getBags(at(1, 1)))), (std::vector<int64_t>{3}));
    // After a negative reachability answer the list script is not called.
    EXPECT_EQ(pathsOf(service.calls()), (std::vector<QString>{kIsAlive}));

    // Nobody listening at all.
    service.server().close();
    // With the server closed the exchange itself fails, and the read still answers from disk.
    EXPECT_EQ(idsOf(runTask(repository.getBags(at(1, 1)))), (std::vector<int64_t>{3}));
}

TEST_F(AppRepositoryTest, AFailedFetchEndsTheReadWithTheServicesMessage) {
    runTask(local.setBag(record<Bag>(3)));
    service.answer(QStringLiteral("getbags.php"),
                   Answer::refuse(QStringLiteral("ERROR"), QStringLiteral("Błąd bazy danych")));
    EXPECT_EQ(failureOf(repository.getBags(at(1, 1))), QStringLiteral("Błąd bazy danych"));
    // A reply that cannot be decoded saves nothing, not even the records before the bad one.
    Json changes = arrayOf(RecordList<Bag>{record<Bag>(5)});
    // An empty object after a valid record makes the reply undecodable as a whole.
    changes.push_back(Json::object());
    service.answer(QStringLiteral("getbags.php"), Answer::ok(changes));
    EXPECT_FALSE(failureOf(repository.getBags(at(1, 1))).isEmpty());
    // Bag 5 stood before the bad entry and still was not saved, so decoding finishes before
    // anything is stored.
    EXPECT_EQ(idsOf(runTask(local.getBags())), (std::vector<int64_t>{3}));
}

TEST_F(AppRepositoryTest, EveryOperationThatMayUseTheServiceAsksForReachabilityAnew) {
    answerEveryListEmpty();
    runTask(repository.getBags(at(1, 1)));
    runTask(repository.getTerms(at(1, 1)));
    // Each read queries the connectivity once, and the reachability script once.
    EXPECT_EQ(connectivity->queries, 2);
    EXPECT_EQ(service.callsTo(kIsAlive).size(), 2u);

    // Local operations do not.
    runTask(repository.getBagsTimestamp());
    runTask(repository.getCurrentUser());
    runTask(repository.deleteCurrentUser());
    EXPECT_EQ(connectivity->queries, 2);
    // Two reads made four calls: one reachability check and one list script each; the local
    // operations added none.
    EXPECT_EQ(service.calls().size(), 4u);
}

TEST_F(AppRepositoryTest, IsAliveAsksTheConnectivityThenTheService) {
    // Connected and alive answers true.
    EXPECT_TRUE(runTask(repository.isAlive()));
    service.setAlive(false);
    // The service says not alive, so the answer is false after asking it.
    EXPECT_FALSE(runTask(repository.isAlive()));
    EXPECT_EQ(service.callsTo(kIsAlive).size(), 2u);
    connectivity->connected = false;
    service.setAlive(true);
    EXPECT_FALSE(runTask(repository.isAlive()));
    // Offline, the service is not asked, so the count stays at two.
    EXPECT_EQ(service.callsTo(kIsAlive).size(), 2u);
}

// A single-record write: the record goes to the service; the service's copy (with the id it
// assigned) is stored and returned.
template <class R>
void checkWrite(EnvelopeService& service, FixedConnectivity& connectivity, const char* path,
                QCoro::Task<RecordPtr<R>> (AppRepository::*set)(RecordPtr<R>),
                AppRepository& repository, LocalRepository& local,
                QCoro::Task<RecordList<R>> (LocalRepository::*read)()) {
    SCOPED_TRACE(path);
    // An id of 0 marks a new record; the service's reply carries id 55 and a 1 June stamp.
    const RecordPtr<R> fresh = record<R>(0, at(1, 1));
    const RecordPtr<R> saved = record<R>(55, at(6, 1));
    // The reply is set before calls are cleared, so the cleared list holds only this write's
    // calls.
    service.answer(QString::fromLatin1(path), Answer::ok(saved->toJson()));
    service.clearCalls();
    const RecordPtr<R> result = runTask((repository.*set)(fresh));
    EXPECT_EQ(result->id, 55);
    EXPECT_TRUE(result->timestamp.isAtSameMomentAs(at(6, 1)));
    EXPECT_EQ(pathsOf(service.calls()),
              (std::vector<QString>{kIsAlive, QString::fromLatin1(path)}));
    // The service receives the record as passed in, dumped as JSON, not the stored form.
    EXPECT_EQ(service.calls().back().payload,
              QString::fromStdString(record_json::dump(fresh->toJson())));
    // Only the service's copy is stored; nothing with id 0 appears.
    EXPECT_EQ(idsOf(runTask((local.*read)())), (std::vector<int64_t>{55}));

    // Refused: the service's message, nothing stored.
    service.answer(QString::fromLatin1(path),
                   Answer::refuse(QStringLiteral("ERROR"), QStringLiteral("Brak uprawnień")));
    EXPECT_EQ(failureOf((repository.*set)(record<R>(0))), QStringLiteral("Brak uprawnień"));
    // Not reachable: the network error, the service not asked, nothing stored.
    connectivity.connected = false;
    service.clearCalls();
    // With no localization catalogue handed over, the network error message is empty.
    EXPECT_EQ(failureOf((repository.*set)(record<R>(7))), QString());
    EXPECT_TRUE(service.calls().empty());
    // Neither the refused write nor the unreachable one stored anything: only 55 remains.
    EXPECT_EQ(idsOf(runTask((local.*read)())), (std::vector<int64_t>{55}));
    connectivity.connected = true;
}

TEST_F(AppRepositoryTest, WritesGoToTheServiceFirstAndStoreWhatItSendsBack) {
    using AR = AppRepository;
    using LR = LocalRepository;
    checkWrite<Bag>(service, *connectivity, "setbag.php", &AR::setBag, repository, local,
                    &LR::getBags);
    checkWrite<Fraction>(service, *connectivity, "setfraction.php", &AR::setFraction, repository,
                         local, &LR::getFractions);
    checkWrite<Location>(service, *connectivity, "setlocation.php", &AR::setLocation, repository,
                         local, &LR::getLocations);
    checkWrite<User>(service, *connectivity, "setuser.php", &AR::setUser, repository, local,
                     &LR::getUsers);
    checkWrite<Confirmation>(service, *connectivity, "setconfirmation.php", &AR::setConfirmation,
                             repository, local, &LR::getConfirmations);
}

template <class R>
void checkListWrite(EnvelopeService& service, FixedConnectivity& connectivity, const char* path,
                    QCoro::Task<RecordList<R>> (AppRepository::*set)(RecordList<R>),
                    AppRepository& repository, LocalRepository& local,
                    QCoro::Task<RecordList<R>> (LocalRepository::*read)()) {
    SCOPED_TRACE(path);
    // Sent records include a new one (id 0) and an existing id 4.
    const RecordList<R> sent{record<R>(0), record<R>(4)};
    // The service answers in an order of its own, with a later copy of the same id last.
    const RecordList<R> saved{record<R>(31), record<R>(4, at(5, 1)), record<R>(4, at(5, 2), true)};
    service.answer(QString::fromLatin1(path), Answer::ok(arrayOf(saved)));
    const RecordList<R> result = runTask((repository.*set)(sent));
    // The returned list mirrors the reply exactly, duplicates included, in the service's order.
    EXPECT_EQ(idsOf(result), (std::vector<int64_t>{31, 4, 4}));
    EXPECT_EQ(service.calls().back().payload,
              QString::fromStdString(record_json::dump(recordsToJson(sent))));
    // Records are stored in reply order, so the deleted copy of 4 replaces the live one and the
    // read hides it, leaving only 31.
    EXPECT_EQ(idsOf(runTask((local.*read)())), (std::vector<int64_t>{31}));

    connectivity.connected = false;
    // Unreachable list writes fail with the same empty network message as single writes.
    EXPECT_EQ(failureOf((repository.*set)(sent)), QString());
    connectivity.connected = true;
}

TEST_F(AppRepositoryTest, ListWritesStoreEveryReturnedRecordInOrder) {
    using AR = AppRepository;
    using LR = LocalRepository;
    checkListWrite<LocationBagFraction>(service, *connectivity, "setlocationbagfractions.php",
                                        &AR::setLocationBagFractions, repository, local,
                                        &LR::getLocationBagFractions);
    checkListWrite<LocationBagTerm>(service, *connectivity, "setlocationbagterms.php",
                                    &AR::setLocationBagTerms, repository, local,
                                    &LR::getLocationBagTerms);
    checkListWrite<Term>(service, *connectivity, "setterms.php", &AR::setTerms, repository, local,
                         &LR::getTerms);
}

RecordPtr<User> someone(int64_t id = 8) {
    User user{};
    user.id = id;
    user.name = QStringLiteral("Zofia Żak");
    user.email = QStringLiteral("zofia@example.org");
    user.password = QStringLiteral("scrambled");
    user.locationID = 3;
    return std::make_shared<const User>(user);
}

// The reply differs from the user passed in only by name, so the name shows which copy was kept.
TEST_F(AppRepositoryTest, SetCurrentUserTellsTheServiceThenKeepsTheUserPassedIn) {
    User reply = *someone();
    reply.name = QStringLiteral("as the service saved it");
    service.answer(QStringLiteral("setuser.php"), Answer::ok(reply.toJson()));
    // `someone()` builds a new record each call, so later comparisons use equal content, not the
    // same pointer.
    runTask(repository.setCurrentUser(someone()));
    EXPECT_EQ(pathsOf(service.calls()),
              (std::vector<QString>{kIsAlive, QStringLiteral("setuser.php")}));
    EXPECT_EQ(service.calls().back().payload,
              QString::fromStdString(record_json::dump(someone()->toJson())));
    const RecordPtr<User> current = runTask(repository.getCurrentUser());
    ASSERT_TRUE(current);
    // The kept current user is the one passed in, not the service's reply.
    EXPECT_EQ(current->name, QStringLiteral("Zofia Żak"));
    // The reply is not stored in the users box either.
    EXPECT_TRUE(runTask(local.getUsers()).empty());
}

TEST_F(AppRepositoryTest, SetCurrentUserOfflineSavesLocallyAndARefusalSavesNothing) {
    connectivity->connected = false;
    // Offline is not an error here: the user is saved locally without asking the service.
    runTask(repository.setCurrentUser(someone(8)));
    EXPECT_TRUE(service.calls().empty());
    EXPECT_EQ(runTask(repository.getCurrentUser())->id, 8);

    connectivity->connected = true;
    service.answer(QStringLiteral("setuser.php"),
                   Answer::refuse(QStringLiteral("ERROR"), QStringLiteral("Konto zablokowane")));
    EXPECT_EQ(failureOf(repository.setCurrentUser(someone(9))),
              QStringLiteral("Konto zablokowane"));
    // A refused update keeps the earlier current user, id 8, untouched.
    EXPECT_EQ(runTask(repository.getCurrentUser())->id, 8);
}

TEST_F(AppRepositoryTest, DeleteCurrentUserIsALocalLogout) {
    runTask(local.setCurrentUser(someone()));
    connectivity->connected = false;
    runTask(repository.deleteCurrentUser());
    EXPECT_FALSE(runTask(repository.getCurrentUser()));
    EXPECT_TRUE(service.calls().empty());
    // Logout needs no reachability check at all.
    EXPECT_EQ(connectivity->queries, 0);
}

TEST_F(AppRepositoryTest, DeleteAccountMarksTheUserDeletedAtTheServiceAndLocallyThenLogsOut) {
    runTask(local.setCurrentUser(someone(8)));
    // Echoes the payload back so the reply equals exactly what was sent.
    service.on(QStringLiteral("setuser.php"), [](const Call& call) {
        return Answer::ok(Json::parse(call.payload.toStdString()));
    });
    runTask(repository.deleteAccount());

    ASSERT_EQ(pathsOf(service.calls()),
              (std::vector<QString>{kIsAlive, QStringLiteral("setuser.php")}));
    // Decodes the sent payload to check that the current user went out marked deleted with the
    // rest of its fields intact.
    const User sent = User::fromJson(Json::parse(service.calls().back().payload.toStdString()));
    EXPECT_EQ(sent.id, 8);
    EXPECT_TRUE(sent.deleted);
    EXPECT_EQ(sent.email, QStringLiteral("zofia@example.org"));
    // The deleted copy is also stored in the users box, which lists deleted users.
    const RecordList<User> users = runTask(local.getUsers());
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users.front()->id, 8);
    EXPECT_TRUE(users.front()->deleted);
    // After the service accepts, the current user is cleared, as with logout.
    EXPECT_FALSE(runTask(repository.getCurrentUser()));
}

TEST_F(AppRepositoryTest, DeleteAccountEdgeCases) {
    // Nobody logged in and the service reachable: nothing happens after the question.
    runTask(repository.deleteAccount());
    // Reachability is checked before it is known whether anyone is logged in, so one check is made
    // and nothing else.
    EXPECT_EQ(pathsOf(service.calls()), (std::vector<QString>{kIsAlive}));

    // Not reachable: the network error, even with nobody logged in.
    connectivity->connected = false;
    // Unlike the offline `setCurrentUser`, account deletion needs the service and fails offline
    // even with no user.
    EXPECT_EQ(failureOf(repository.deleteAccount()), QString());

    // Refused by the service: nothing local changes.
    connectivity->connected = true;
    runTask(local.setCurrentUser(someone(8)));
    service.answer(QStringLiteral("setuser.php"),
                   Answer::refuse(QStringLiteral("ERROR"), QStringLiteral("Nie można usunąć")));
    EXPECT_EQ(failureOf(repository.deleteAccount()), QStringLiteral("Nie można usunąć"));
    EXPECT_EQ(runTask(repository.getCurrentUser())->id, 8);
    // The refused deletion put nothing into the users box.
    EXPECT_TRUE(runTask(local.getUsers()).empty());
}

TEST_F(AppRepositoryTest, LoginAndRegistrationGiveTheServicesAccountAndStoreNothing) {
    struct Case {
        const char* path;
        QCoro::Task<RecordPtr<User>> (AppRepository::*call)(RecordPtr<User>);
    };
    for (const Case& c :
         {Case{"l.php", &AppRepository::login}, Case{"r.php", &AppRepository::registerUser}}) {
        SCOPED_TRACE(c.path);
        connectivity->connected = true;
        service.clearCalls();
        User account = *someone(12);
        // The admin flag exists only in the service's account, so it shows the result came from
        // the reply.
        account.admin = true;
        service.answer(QString::fromLatin1(c.path), Answer::ok(account.toJson()));
        const RecordPtr<User> result = runTask((repository.*c.call)(someone(0)));
        EXPECT_EQ(result->id, 12);
        EXPECT_TRUE(result->admin);
        EXPECT_EQ(pathsOf(service.calls()),
                  (std::vector<QString>{kIsAlive, QString::fromLatin1(c.path)}));
        // Neither login nor registration makes the account current or stores it.
        EXPECT_FALSE(runTask(repository.getCurrentUser()));
        EXPECT_TRUE(runTask(local.getUsers()).empty());

        service.answer(QString::fromLatin1(c.path),
                       Answer::refuse(QStringLiteral("ERROR"), QStringLiteral("Zły login")));
        EXPECT_EQ(failureOf((repository.*c.call)(someone(0))), QStringLiteral("Zły login"));

        connectivity->connected = false;
        // Offline, both fail with the network error, which is empty without a catalogue.
        EXPECT_EQ(failureOf((repository.*c.call)(someone(0))), QString());
    }
}

TEST_F(AppRepositoryTest, TheNetworkErrorIsWordedByTheCatalogueHandedOver) {
    connectivity->connected = false;
    // Before any catalogue is handed over, the message is empty.
    EXPECT_EQ(failureOf(repository.setBag(record<Bag>(0))), QString());
    repository.setLocalizations(&AppLocalizations::of(QLocale(QStringLiteral("pl_PL"))));
    // The catalogue handed over decides the wording; here the Polish one.
    EXPECT_EQ(failureOf(repository.setBag(record<Bag>(0))),
              QStringLiteral("Błąd połączenia sieciowego!"));
    repository.setLocalizations(&AppLocalizations::of(QLocale(QStringLiteral("en_US"))));
    // Switching the catalogue rewords the error for every operation, here a login.
    EXPECT_EQ(failureOf(repository.login(someone(0))), QStringLiteral("Network connection error!"));
    // A service that is down reads the same as no connection.
    connectivity->connected = true;
    service.setAlive(false);
    // A reachable device whose service reports not alive yields the same network error as no
    // connection.
    EXPECT_EQ(failureOf(repository.deleteAccount()), QStringLiteral("Network connection error!"));
}

TEST_F(AppRepositoryTest, OperationsUnderWayAtOnceEachFinishWithTheirOwnResult) {
    service.answer(QStringLiteral("getbags.php"),
                   Answer::ok(arrayOf(RecordList<Bag>{record<Bag>(1), record<Bag>(2)})));
    service.answer(QStringLiteral("getterms.php"),
                   Answer::ok(arrayOf(RecordList<Term>{record<Term>(3)})));
    service.answer(QStringLiteral("setconfirmation.php"),
                   Answer::ok(record<Confirmation>(40)->toJson()));
    // All three start before any is awaited, so their exchanges and saves interleave.
    QCoro::Task<RecordList<Bag>> bags = repository.getBags(at(1, 1));
    QCoro::Task<RecordList<Term>> terms = repository.getTerms(at(1, 1));
    QCoro::Task<RecordPtr<Confirmation>> confirmation =
        repository.setConfirmation(record<Confirmation>(0));
    EXPECT_EQ(runTask(std::move(confirmation))->id, 40);
    EXPECT_EQ(idsOf(runTask(std::move(terms))), (std::vector<int64_t>{3}));
    EXPECT_EQ(idsOf(runTask(std::move(bags))), (std::vector<int64_t>{1, 2}));
    // The confirmation's save landed even though the reads were still pending when it finished.
    EXPECT_EQ(idsOf(runTask(local.getConfirmations())), (std::vector<int64_t>{40}));
}

TEST_F(AppRepositoryTest, StoreErrorsPassThroughUnchanged) {
    // With the database closed, every store operation throws.
    db.close();
    connectivity->connected = false;
    // Offline, the read goes straight to the store, and its StoreError is not wrapped in a
    // RepositoryError.
    EXPECT_THROW(runTask(repository.getBags(at(1, 1))), StoreError);
    connectivity->connected = true;
    service.answer(QStringLiteral("setbag.php"), Answer::ok(record<Bag>(5)->toJson()));
    // Online, the service accepts the bag, and then the local save throws StoreError unchanged.
    EXPECT_THROW(runTask(repository.setBag(record<Bag>(0))), StoreError);
}

TEST(NetworkInformationConnectivity, AnswersWithoutThrowing) {
    // Whatever the machine's network, the question is answered; only "disconnected" says no.
    const std::shared_ptr<Connectivity> platform = defaultConnectivity();
    // The default connectivity is one shared instance, the same on every call.
    EXPECT_EQ(platform, defaultConnectivity());
    // Only checks that the platform query completes; its answer depends on the machine.
    EXPECT_NO_THROW(runTask(platform->hasConnection()));
}

}  // namespace

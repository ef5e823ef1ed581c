// The store's promises that the protocol rests on: ids and strictly increasing time stamps
// under concurrent writers, all-or-nothing saves, and a schema that a second start reuses.
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>
#include <set>
#include <thread>

#include "jux_common/classes/core/clock.h"
#include "service_fixture.h"

namespace {

using StoreTest = ServiceTest;

// ID 0 makes the save create a record. The old timestamp in the payload is replaced by the store's
// own stamp, and distinct quantities let the tests tell records apart.
Json confirmation(int64_t qty) {
    Json record = Json::parse(
        R"({"ID":0,"LocationBagTermID":1,"UserID":1,"Qty":0,"Deleted":0,"Timestamp":"2000-01-01 00:00:00"})");
    record["Qty"] = qty;
    return record;
}

TEST_P(StoreTest, ANewStampIsTheLaterOfNowAndTheNewestPlusOneSecond) {
    // t0 sits 400 ms into its second, so an offset of 300 ms still falls inside 10:00:00 while
    // 5000 ms reaches 10:00:05.
    const int64_t t0 = DateTime::local(2026, 5, 4, 10, 0, 0, 400).millisecondsSinceEpoch();
    Clock::Fixed clock(t0);
    const struct {
        int64_t clockOffset;
        const char* expected;
    } steps[] = {
        {0, "2026-05-04 10:00:00"},       // first write: the present second
        {0, "2026-05-04 10:00:01"},       // same second: one later than the newest
        {300, "2026-05-04 10:00:02"},     // still within the first second
        {5000, "2026-05-04 10:00:05"},    // the clock has passed the newest stamp
        {-60000, "2026-05-04 10:00:06"},  // the clock went back: stamps do not
    };
    // Each stamp is the later of the clock's whole second and the newest stamp plus one second.
    // For example, at step five the clock reads 09:59:00.400, but the newest stamp is 10:00:05, so
    // the result is 10:00:06.
    for (const auto& step : steps) {
        clock.set(t0 + step.clockOffset);
        EXPECT_EQ(ok("setconfirmation.php", confirmation(1))["Timestamp"], step.expected);
    }
    // Updates take new stamps too, and other kinds keep their own sequence.
    Json first = since("getconfirmations.php")[0];
    // Updating an existing record takes the next confirmation stamp, 10:00:07, even though the
    // clock still reads 09:59:00.400.
    first["Qty"] = 9;
    EXPECT_EQ(ok("setconfirmation.php", first)["Timestamp"], "2026-05-04 10:00:07");
    const Json term = Json::parse(
        R"({"ID":0,"Date":"2026-06-01 00:00:00","Deleted":0,"Timestamp":"2000-01-01 00:00:00"})");
    // Terms have no stamps yet, so the first term takes the clock's own second, 09:59:00,
    // regardless of the confirmations' later stamps.
    EXPECT_EQ(ok("setterms.php", Json::array({term}))[0]["Timestamp"], "2026-05-04 09:59:00");
}

TEST_P(StoreTest, ConcurrentWritersThroughTheServiceGetDistinctIncreasingStampsAndLoseNothing) {
    // Calls started together are served together by the server's threads.
    constexpr int kCalls = 24;
    // All 24 tasks are started before any is awaited, so their requests reach the server at the
    // same time.
    std::vector<QCoro::Task<Response>> calls;
    for (int i = 0; i < kCalls; ++i)
        calls.push_back(startCall(QStringLiteral("setconfirmation.php"), confirmation(i + 1)));
    std::set<int64_t> ids;
    for (auto& task : calls) {
        const Reply reply = finish(QCoro::waitFor(task));
        ASSERT_TRUE(reply.response.isOk()) << reply.response.message.toStdString();
        ids.insert(reply.json()["ID"].get<int64_t>());
    }
    // Twenty-four distinct ids mean that no two concurrent writes received the same id.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kCalls));

    const Json all = since("getconfirmations.php");
    ASSERT_EQ(all.size(), static_cast<size_t>(kCalls));
    std::set<int64_t> quantities;
    for (size_t i = 0; i < all.size(); ++i) {
        quantities.insert(all[i]["Qty"].get<int64_t>());
        if (i == 0) continue;
        // Ids are handed out in the order of the writes, so stamps rise with them.
        EXPECT_LT(all[i - 1]["Timestamp"].get<std::string>(),
                  all[i]["Timestamp"].get<std::string>());
    }
    // Quantities 1 to 24 must each come back once, so no write was lost or overwritten by another.
    EXPECT_EQ(quantities.size(), static_cast<size_t>(kCalls));
}

TEST_P(StoreTest, ConcurrentWritersOnManyThreadsNeverShareAStamp) {
    constexpr int kThreads = 6;
    constexpr int kWrites = 8;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        // Calls the store directly from plain threads, bypassing the HTTP server. Exceptions are
        // counted rather than left to escape, because an uncaught exception in a std::thread
        // terminates the process.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                try {
                    Term term;
                    term.date = DateTime::local(2026, 1, 1 + t * kWrites + i);
                    store_->save<Term>({std::make_shared<const Term>(term)});
                } catch (...) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    const RecordList<Term> terms = store_->changedSince<Term>(DateTime::yearZero());
    ASSERT_EQ(terms.size(), static_cast<size_t>(kThreads * kWrites));
    // The 48 saves must yield consecutive ids and strictly rising stamps that fall on whole
    // seconds.
    for (size_t i = 1; i < terms.size(); ++i) {
        EXPECT_EQ(terms[i]->id, terms[i - 1]->id + 1);
        EXPECT_TRUE(terms[i]->timestamp.isAfter(terms[i - 1]->timestamp)) << i;
        EXPECT_EQ(terms[i]->timestamp.millisecondsSinceEpoch() % 1000, 0);
    }
}

TEST_P(StoreTest, AListIsSavedAllOrNothingWithOneStamp) {
    Clock::Fixed clock(DateTime::local(2026, 2, 1, 8, 0, 0).millisecondsSinceEpoch());
    Term a, b;
    a.date = DateTime::local(2026, 3, 1);
    b.date = DateTime::local(2026, 3, 2);
    const RecordList<Term> saved =
        store_->save<Term>({std::make_shared<const Term>(a), std::make_shared<const Term>(b)});
    ASSERT_EQ(saved.size(), 2u);
    // On a fresh database the first save's two records get ids 1 and 2, and both share a single
    // stamp.
    EXPECT_EQ(saved[0]->id, 1);
    EXPECT_EQ(saved[1]->id, 2);
    EXPECT_TRUE(saved[0]->timestamp.isAtSameMomentAs(saved[1]->timestamp));

    Term unknown = a;
    // No term with id 40 exists, so the save fails. The count staying at 2 shows that b, which
    // came first in the same list, was not stored either.
    unknown.id = 40;
    EXPECT_THROW(store_->save<Term>(
                     {std::make_shared<const Term>(b), std::make_shared<const Term>(unknown)}),
                 ServiceError);
    EXPECT_EQ(store_->count<Term>(), 2);
    // The failed save took no stamp and no id: the next ones follow the first save's.
    const RecordList<Term> next = store_->save<Term>({std::make_shared<const Term>(b)});
    EXPECT_EQ(next[0]->id, 3);
    // The clock is still fixed at 08:00:00, so the next stamp is the first save's stamp plus one
    // second: 1000 ms.
    EXPECT_EQ(next[0]->timestamp.difference(saved[0]->timestamp).count(), 1000);
}

TEST_P(StoreTest, ValuesSurviveTheDatabaseExactly) {
    Location location;
    location.parentID = std::nullopt;
    // The name uses non-ASCII letters and typographic quotes, and the icon contains markup, so any
    // change made by encoding or escaping would show in the comparison.
    location.name = QString::fromUtf8("Żółta Łąka — „ćma”");
    location.description = std::nullopt;
    location.icon = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    Location child = location;
    child.parentID = 1;
    // An empty string must come back as present-but-empty, distinct from the parent's absent
    // description.
    child.description = QString();
    store_->save<Location>(
        {std::make_shared<const Location>(location), std::make_shared<const Location>(child)});
    const RecordList<Location> back = store_->changedSince<Location>(DateTime::yearZero());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->name, location.name);
    EXPECT_FALSE(back[0]->parentID.has_value());
    EXPECT_FALSE(back[0]->description.has_value());
    EXPECT_EQ(back[1]->parentID, std::optional<int64_t>(1));
    ASSERT_TRUE(back[1]->description.has_value());
    EXPECT_TRUE(back[1]->description->isEmpty());
    EXPECT_EQ(back[0]->icon, location.icon);
}

TEST_P(StoreTest, ASecondStoreOnTheSameDatabaseReusesSchemaAndData) {
    ok("setbag.php",
       Json::parse(
           R"({"ID":0,"Name":"a","Description":"b","Color":"#000","Order":1,"Timestamp":"2000-01-01 00:00:00"})"));
    // The server is destroyed before the store because it was built on a reference to *store_.
    server_.reset();
    store_.reset();
    // A new store on the same URL must find the existing schema and the saved bag rather than
    // start over.
    store_ = std::make_unique<ScheduleStore>(databaseUrl_, PasswordHasher(kTestIterations));
    EXPECT_EQ(store_->count<Bag>(), 1);
    EXPECT_FALSE(store_->isEmpty());
}

TEST_P(StoreTest, AThreadWhoseConnectionDiedGetsANewOneAfterTheFailure) {
    if (GetParam() != Backend::Postgres) GTEST_SKIP() << "an SQLite file has no server to lose";
    EXPECT_EQ(store_->count<Bag>(), 0);  // this thread's connection is open now
    {
        const QUrl url(databaseUrl_);
        // A separate named connection terminates every other backend on this database, which
        // includes the store's connection for this thread.
        QSqlDatabase admin =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("killer"));
        admin.setHostName(url.host());
        admin.setPort(url.port());
        admin.setUserName(url.userName());
        // The URL's path begins with "/", so the first character is dropped to get the database
        // name.
        admin.setDatabaseName(url.path().mid(1));
        ASSERT_TRUE(admin.open());
        QSqlQuery query(admin);
        ASSERT_TRUE(query.exec(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                           "current_database() AND pid <> pg_backend_pid()")));
        admin.close();
    }
    // Removed after the block has closed, so no QSqlDatabase handle to "killer" is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("killer"));
    // The broken connection makes the next query throw StorageError. dropThreadConnection then
    // discards it, so the following query opens a fresh connection.
    EXPECT_THROW(store_->count<Bag>(), StorageError);
    store_->dropThreadConnection();
    EXPECT_EQ(store_->count<Bag>(), 0);
}

VARN_BOTH_BACKENDS(StoreTest);

TEST(ScheduleStoreUrl, UrlsThatNameNoDatabaseAreRefused) {
    // The refused cases are an empty URL, a bare scheme, an unsupported scheme, a PostgreSQL URL
    // with no database name, and a file URL; the constructor must throw std::invalid_argument for
    // each.
    for (const char* url :
         {"", "sqlite:", "mysql://x/y", "postgresql://varn@127.0.0.1:5432/", "file:/tmp/x.db"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(ScheduleStore(QString::fromLatin1(url)), std::invalid_argument);
    }
}

}  // namespace

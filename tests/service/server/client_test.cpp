// The client's own data layer against the real service: RemoteRepository for every call, and
// AppRepository with a real local store for a first synchronisation of the demo data, writes,
// a deletion and a change made in the same second as the newest one the client holds.
#include <QTemporaryDir>

#include "app/repositories/app_repository.h"
#include "app/repositories/local/hive_database.h"
#include "jux_common/classes/core/clock.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "service/demo_data.h"
#include "service_fixture.h"
#include "support/run_task.h"

namespace {

// Runs the coroutine to completion through runTask and returns its value.
template <class T>
T wait(QCoro::Task<T>&& task) {
    return runTask(std::move(task));
}

// Returns the RepositoryError message, or the fixed text "(no error)" when the task succeeds, so a
// contains() check on it fails visibly. Other exception types are not caught.
template <class T>
QString failureOf(QCoro::Task<T>&& task) {
    try {
        runTask(std::move(task));
    } catch (const RepositoryError& error) {
        return error.message;
    }
    return QStringLiteral("(no error)");
}

// Wraps a record in the shared pointer to const that the repositories take.
template <class R>
RecordPtr<R> make(R record) {
    return std::make_shared<const R>(std::move(record));
}

class ClientTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // After a skip in the base SetUp the body does not run, so no repository is built.
        if (IsSkipped()) return;
        remote_ = std::make_unique<RemoteRepository>(*source_);
    }
    std::unique_ptr<RemoteRepository> remote_;
};

TEST_P(ClientTest, RemoteRepositoryMakesEveryCallAgainstTheService) {
    // All later records are dated after this one, so each get from it returns every record of its
    // kind.
    const DateTime epoch = DateTime::local(2000, 1, 1);
    EXPECT_TRUE(wait(remote_->isAlive()));

    Bag bag;
    bag.name = QStringLiteral("Papier");
    bag.description = QStringLiteral("niebieski");
    bag.color = QStringLiteral("#1E6FD9");
    bag.order = 1;
    const RecordPtr<Bag> savedBag = wait(remote_->setBag(make(bag)));
    // The store is fresh, so the first record of each kind is given id 1.
    EXPECT_EQ(savedBag->id, 1);
    EXPECT_EQ(wait(remote_->getBags(epoch)).size(), 1u);

    Fraction fraction;
    fraction.name = QStringLiteral("Gazety");
    EXPECT_EQ(wait(remote_->setFraction(make(fraction)))->id, 1);
    // A description never set comes back absent, not as an empty string.
    EXPECT_FALSE(wait(remote_->getFractions(epoch)).front()->description.has_value());

    Location location;
    location.name = QStringLiteral("Wrzosowo");
    location.icon = QStringLiteral("<svg/>");
    EXPECT_EQ(wait(remote_->setLocation(make(location)))->id, 1);
    EXPECT_EQ(wait(remote_->getLocations(epoch)).size(), 1u);

    Term term;
    term.date = DateTime::local(2026, 3, 5);
    // Two identical terms still make two rows, and the second gets id 2. That is why the
    // collection built from terms[1] reports termID 2.
    const RecordList<Term> terms = wait(remote_->setTerms({make(term), make(term)}));
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(wait(remote_->getTerms(epoch))[1]->date),
              QStringLiteral("2026-03-05 00:00:00"));

    LocationBagTerm collection;
    collection.locationID = 1;
    collection.bagID = 1;
    collection.termID = terms[1]->id;
    EXPECT_EQ(wait(remote_->setLocationBagTerms({make(collection)})).front()->termID, 2);
    EXPECT_EQ(wait(remote_->getLocationBagTerms(epoch)).size(), 1u);

    LocationBagFraction rule;
    rule.locationID = 1;
    rule.bagID = 1;
    rule.fractionID = 1;
    rule.allowed = true;
    EXPECT_TRUE(wait(remote_->setLocationBagFractions({make(rule)})).front()->allowed);
    EXPECT_TRUE(wait(remote_->getLocationBagFractions(epoch)).front()->allowed);

    User newcomer;
    newcomer.email = QStringLiteral("ala@example.org");
    newcomer.name = QStringLiteral("Ala");
    newcomer.password = Crypto(newcomer.email).encodeString(QStringLiteral("kot"));
    const RecordPtr<User> account = wait(remote_->registerUser(make(newcomer)));
    EXPECT_EQ(account->id, 1);
    EXPECT_EQ(wait(remote_->login(make(newcomer)))->id, 1);
    EXPECT_TRUE(failureOf(remote_->registerUser(make(newcomer)))
                    .contains(QStringLiteral("already exists")));
    // The password is emptied before setUser, so the stored one stays. The next login with the
    // original form works and already shows the new locationID.
    User moved = *account;
    moved.locationID = 1;
    moved.password = QString();
    EXPECT_EQ(wait(remote_->setUser(make(moved)))->locationID, std::optional<int64_t>(1));
    const RecordList<User> users = wait(remote_->getUsers(epoch));
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(users[0]->password.isEmpty());
    EXPECT_EQ(wait(remote_->login(make(newcomer)))->locationID, std::optional<int64_t>(1));

    Confirmation confirmation;
    confirmation.locationBagTermID = 1;
    confirmation.userID = 1;
    confirmation.qty = 2;
    EXPECT_EQ(wait(remote_->setConfirmation(make(confirmation)))->id, 1);
    EXPECT_EQ(wait(remote_->getConfirmations(epoch)).front()->qty, 2);

    // The service's refusals reach the caller with the service's message.
    Bag ghost = bag;
    // Id 99 was never created, so saving it is refused and the service's "does not exist" text
    // reaches the caller.
    ghost.id = 99;
    EXPECT_TRUE(failureOf(remote_->setBag(make(ghost))).contains(QStringLiteral("does not exist")));
    // A source with a wrong password makes isAlive() false, and a real call fails with the
    // service's "Authentication" message.
    HttpDataSource stranger(baseUrl(), QString::fromLatin1(kUser), QStringLiteral("guess"));
    RemoteRepository strangerRemote(stranger);
    EXPECT_FALSE(wait(strangerRemote.isAlive()));
    EXPECT_TRUE(
        failureOf(strangerRemote.getBags(epoch)).contains(QStringLiteral("Authentication")));
}

TEST_P(ClientTest, AppRepositorySynchronisesTheDemoDataAndSeesEveryLaterChange) {
    const int64_t t0 = DateTime::local(2026, 12, 16, 9, 0, 0).millisecondsSinceEpoch();
    // The clock is fixed so every stamp the service writes during the test is known. The local
    // store lives in a temporary folder.
    Clock::Fixed clock(t0);
    ASSERT_TRUE(DemoData::seed(*store_, DateTime::local(2026, 12, 16)));

    QTemporaryDir localFolder;
    HiveDatabase& hive = HiveDatabase::instance();
    // open() returns an optional error, and no value means the store opened.
    ASSERT_FALSE(hive.open(localFolder.path()).has_value());
    {
        // Connectivity is fixed as online. The repository lives in this block so it is destroyed
        // before the shared hive is closed.
        AppRepository app(*source_, LocalRepository(hive),
                          std::make_shared<FixedConnectivity>(true));
        // A first synchronisation, kind by kind from the newest stored stamp, as the state
        // machine runs it.
        EXPECT_EQ(wait(app.getBags(wait(app.getBagsTimestamp()))).size(),
                  static_cast<size_t>(store_->count<Bag>()));
        EXPECT_EQ(wait(app.getFractions(wait(app.getFractionsTimestamp()))).size(),
                  static_cast<size_t>(store_->count<Fraction>()));
        EXPECT_EQ(wait(app.getLocations(wait(app.getLocationsTimestamp()))).size(),
                  static_cast<size_t>(store_->count<Location>()));
        EXPECT_EQ(
            wait(app.getLocationBagFractions(wait(app.getLocationBagFractionsTimestamp()))).size(),
            static_cast<size_t>(store_->count<LocationBagFraction>()));
        EXPECT_EQ(wait(app.getLocationBagTerms(wait(app.getLocationBagTermsTimestamp()))).size(),
                  static_cast<size_t>(store_->count<LocationBagTerm>()));
        EXPECT_EQ(wait(app.getTerms(wait(app.getTermsTimestamp()))).size(),
                  static_cast<size_t>(store_->count<Term>()));
        // The seeded demo data yields two users, checked here as a literal count.
        EXPECT_EQ(wait(app.getUsers(wait(app.getUsersTimestamp()))).size(), 2u);
        EXPECT_EQ(wait(app.getConfirmations(wait(app.getConfirmationsTimestamp()))).size(),
                  static_cast<size_t>(store_->count<Confirmation>()));

        // The resident logs in with the README's password.
        User resident;
        resident.email = QString::fromUtf8(DemoData::kResident.email);
        resident.password =
            Crypto(resident.email).encodeString(QString::fromUtf8(DemoData::kResident.password));
        const RecordPtr<User> me = wait(app.login(make(resident)));
        ASSERT_NE(me->id, 0);

        // Another client changes a bag in the very second of the newest stamp the client holds;
        // the next refresh from that stamp still sees it.
        const DateTime held = wait(app.getBagsTimestamp());
        // The service's clock is set to the newest stamp the client holds, so the change below is
        // stamped in that same second. Reading from held must still return it, which requires the
        // stamp comparison to include equality.
        clock.set(held.millisecondsSinceEpoch());
        Bag changed = *wait(remote_->getBags(DateTime::local(2000, 1, 1))).front();
        changed.name = QStringLiteral("Zmieszane (nowa nazwa)");
        wait(remote_->setBag(make(changed)));
        RecordList<Bag> bags = wait(app.getBags(held));
        EXPECT_EQ(bags.front()->name, QStringLiteral("Zmieszane (nowa nazwa)"));

        // A deletion at the service disappears from the client's reads.
        Bag removed = *bags.back();
        removed.deleted = true;
        wait(remote_->setBag(make(removed)));
        bags = wait(app.getBags(wait(app.getBagsTimestamp())));
        // The flagged bag still counts in store_->count, so the client's list is one shorter than
        // that total.
        EXPECT_EQ(bags.size(), static_cast<size_t>(store_->count<Bag>()) - 1);

        // A confirmation goes to the service first and is stored under the id it assigned.
        Confirmation confirmation;
        confirmation.locationBagTermID =
            wait(app.getLocationBagTerms(wait(app.getLocationBagTermsTimestamp()))).front()->id;
        confirmation.userID = me->id;
        confirmation.qty = 3;
        // The confirmation is sent to the service first. With ids assigned in sequence and none
        // deleted, the new id equals the service's count, and the local hive must then hold it
        // under that id with qty 3.
        const RecordPtr<Confirmation> saved = wait(app.setConfirmation(make(confirmation)));
        EXPECT_EQ(saved->id, store_->count<Confirmation>());
        const RecordList<Confirmation> local = wait(hive.getConfirmations());
        EXPECT_TRUE(std::any_of(local.begin(), local.end(),
                                [&](const auto& c) { return c->id == saved->id && c->qty == 3; }));
    }
    // HiveDatabase is a shared instance. It is closed only after the AppRepository that used it is
    // gone, which leaves it closed for the next test.
    hive.close();
}

VARN_BOTH_BACKENDS(ClientTest);

}  // namespace

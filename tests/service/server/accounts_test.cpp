// Accounts over loopback: registration, login, changes of a user, and that no reply ever
// carries what the service stores for a password.
#include <QSqlDatabase>
#include <QSqlQuery>

#include "service_fixture.h"

namespace {

using AccountsTest = ServiceTest;

// A user as the client sends it: the password scrambled with the e-mail as key.
Json user(const QString& email, const QString& password, int64_t id = 0, bool admin = false) {
    // Builds the record a client would send and serialises it with the same toJson the service
    // reads.
    User record;
    record.id = id;
    record.name = QStringLiteral("Anna");
    record.email = email;
    // Without an e-mail there is no key; the form then does not matter.
    record.password =
        password.isEmpty() || email.isEmpty() ? password : Crypto(email).encodeString(password);
    record.admin = admin;
    return record.toJson();
}

// Mixed case, so the tests can check that the service compares e-mails without regard to case.
const QString kEmail = QStringLiteral("Anna@Example.org");

// Id 77 and admin true are sent, yet the fresh store assigns id 1 and the reply says Admin 0 and
// Deleted 0. The password echoed back is the scrambled form as sent.
TEST_P(AccountsTest, RegistrationCreatesAnOrdinaryAccountAndEchoesTheSentPassword) {
    const Json sent = user(kEmail, QStringLiteral("tajne hasło"), 77, true);
    const Json created = ok("r.php", sent);
    EXPECT_EQ(created["ID"], 1);
    EXPECT_EQ(created["Admin"], 0);  // never an administrator
    EXPECT_EQ(created["Deleted"], 0);
    EXPECT_EQ(created["Email"], sent["Email"]);
    EXPECT_EQ(created["Password"], sent["Password"]);
}

// Registering the same address again, as is, in lower case or in upper case, is refused each time
// with both message texts. Only the first account exists afterwards.
TEST_P(AccountsTest, AnEmailRegisteredOnceIsRefusedInPolishAndEnglish) {
    ok("r.php", user(kEmail, QStringLiteral("one")));
    for (const QString& again : {kEmail, kEmail.toLower(), kEmail.toUpper()}) {
        SCOPED_TRACE(again.toStdString());
        const Reply reply = call(QStringLiteral("r.php"), user(again, QStringLiteral("two")));
        EXPECT_EQ(reply.response.status, QStringLiteral("ERROR"));
        EXPECT_TRUE(reply.response.message.contains(QString::fromUtf8("już istnieje")));
        EXPECT_TRUE(reply.response.message.contains(QStringLiteral("already exists")));
    }
    EXPECT_EQ(since("getusers.php").size(), 1u);
}

// An empty e-mail or an empty password is each refused, and no account is created by either
// attempt.
TEST_P(AccountsTest, RegistrationWithoutEmailOrPasswordIsRefused) {
    for (const Json& sent : {user(QString(), QStringLiteral("x")), user(kEmail, QString())}) {
        const Reply reply = call(QStringLiteral("r.php"), sent);
        EXPECT_EQ(reply.response.status, QStringLiteral("ERROR"));
    }
    EXPECT_EQ(since("getusers.php"), Json::array());
}

TEST_P(AccountsTest, LoginMatchesEmailWithoutCaseAndPasswordExactly) {
    const Json created = ok("r.php", user(kEmail, QStringLiteral("hasło")));
    const Json locked =
        ok("r.php", user(QStringLiteral("locked@example.org"), QStringLiteral("x")));
    // Locking sets Deleted=1 on the second account. Its empty Password leaves the stored one in
    // place, as the set-user test below shows.
    Json lock = locked;
    lock["Deleted"] = 1;
    lock["Password"] = "";
    ok("setuser.php", lock);

    // The login is sent in the scrambled form, keyed by kEmail exactly as registered. The
    // lower-case case below reuses this same form.
    const QString scrambled = Crypto(kEmail).encodeString(QStringLiteral("hasło"));
    const struct {
        const char* what;
        QString email;
        QString password;  // as sent: scrambled already
        int64_t expectedId;
    } cases[] = {
        {"as registered", kEmail, scrambled, 1},
        {"e-mail in another case", kEmail.toLower(), scrambled, 1},
        {"wrong password", kEmail, Crypto(kEmail).encodeString(QStringLiteral("haslo")), 0},
        {"empty password", kEmail, QString(), 0},
        {"unknown e-mail", QStringLiteral("nobody@example.org"), scrambled, 0},
        {"locked account", QStringLiteral("locked@example.org"),
         Crypto(QStringLiteral("locked@example.org")).encodeString(QStringLiteral("x")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        User attempt;
        attempt.email = c.email;
        attempt.password = c.password;
        attempt.name = QString();
        // Every case goes through ok(), so a refused login is told apart only by ID 0, not by an
        // error status.
        const Json reply = ok("l.php", attempt.toJson());
        EXPECT_EQ(reply["ID"], c.expectedId);
        if (c.expectedId != 0) {
            EXPECT_EQ(reply["Name"], "Anna");
            EXPECT_EQ(reply["Email"], created["Email"]);
            // On success the reply carries back the password form the client sent, not anything
            // stored.
            EXPECT_EQ(reply["Password"], c.password.toStdString());
        } else {
            // Nothing about the account, whether it exists or not.
            EXPECT_EQ(reply["Name"], "");
            EXPECT_EQ(reply["Password"], "");
            EXPECT_EQ(reply["Admin"], 0);
        }
    }
}

TEST_P(AccountsTest, SetUserWithAnEmptyPasswordKeepsTheStoredOneAndANewOneReplacesIt) {
    const Json created = ok("r.php", user(kEmail, QStringLiteral("first")));
    // Returns the ID that l.php gives for kEmail and the given password: 1 on a match, 0
    // otherwise.
    auto loginId = [this](const QString& password) {
        User attempt;
        attempt.email = kEmail;
        attempt.password = Crypto(kEmail).encodeString(password);
        return ok("l.php", attempt.toJson())["ID"].get<int64_t>();
    };
    // The reply from registration is sent back with Password emptied. The service then keeps the
    // stored password while DaysBefore changes to 3.
    Json change = created;
    change["Password"] = "";
    change["DaysBefore"] = 3;
    const Json saved = ok("setuser.php", change);
    EXPECT_EQ(saved["DaysBefore"], 3);
    EXPECT_EQ(saved["Password"], "");
    EXPECT_EQ(loginId(QStringLiteral("first")), 1);

    // A non-empty scrambled password replaces the stored one. After that the old password logs in
    // as 0 and the new one as 1.
    change["Password"] = Crypto(kEmail).encodeString(QStringLiteral("second")).toStdString();
    ok("setuser.php", change);
    EXPECT_EQ(loginId(QStringLiteral("first")), 0);
    EXPECT_EQ(loginId(QStringLiteral("second")), 1);
}

TEST_P(AccountsTest, SetUserCannotTakeAnotherAccountsEmail) {
    ok("r.php", user(kEmail, QStringLiteral("a")));
    Json other = ok("r.php", user(QStringLiteral("other@example.org"), QStringLiteral("b")));
    // The upper-case form of an address already taken is still refused, so e-mail uniqueness
    // ignores case on update as well.
    other["Email"] = kEmail.toUpper().toStdString();
    const Reply reply = call(QStringLiteral("setuser.php"), other);
    EXPECT_EQ(reply.response.status, QStringLiteral("ERROR"));
    EXPECT_TRUE(reply.response.message.contains(QStringLiteral("already exists")));
}

TEST_P(AccountsTest, NoReplyCarriesAStoredPasswordAndTheStoreHoldsOnlyHashes) {
    const Json sent = user(kEmail, QStringLiteral("sekret"));
    ok("r.php", sent);
    ok("r.php", user(QStringLiteral("b@example.org"), QStringLiteral("sekret")));
    const Json users = since("getusers.php");
    ASSERT_EQ(users.size(), 2u);
    // Listing users blanks every Password field.
    for (const Json& listed : users) EXPECT_EQ(listed["Password"], "");

    // Only the SQLite backend has a file the test can open directly, so the other backend stops
    // here.
    if (GetParam() != Backend::Sqlite) return;
    // Look into the file itself: a salted hash per account, never the scrambled form.
    const QString name = QStringLiteral("peek");
    {
        // A separately named connection leaves the service's own connections untouched. It is
        // removed only after the block ends, so the QSqlDatabase handle is destroyed first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Everything after the first seven characters of the URL is used as the file name.
        db.setDatabaseName(databaseUrl_.mid(7));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT password_hash FROM users ORDER BY id")));
        std::vector<QString> hashes;
        while (query.next()) hashes.push_back(query.value(0).toString());
        ASSERT_EQ(hashes.size(), 2u);
        for (const QString& hash : hashes) {
            // Each stored hash carries the pbkdf2-sha256$ prefix and never contains the scrambled
            // password the client sent.
            EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$"))) << hash.toStdString();
            EXPECT_FALSE(
                hash.contains(QString::fromStdString(sent["Password"].get<std::string>())));
        }
        // Both accounts use the same password, so different hashes show that each account gets its
        // own salt.
        EXPECT_NE(hashes[0], hashes[1]);  // salted
    }
    QSqlDatabase::removeDatabase(name);
}

VARN_BOTH_BACKENDS(AccountsTest);

}  // namespace

// The service's small parts on their own: password hashes, the Basic credential check, the
// command line and the SQL names derived from the record descriptions.
#include <gtest/gtest.h>

#include <set>

#include "service/basic_credential.h"
#include "service/password_hasher.h"
#include "service/record_table.h"
#include "service/schedule_server.h"
#include "service/service_command_line.h"

namespace {

// The count of 50 keeps the test fast. Each call draws its own salt, so two hashes of the same
// secret differ, yet both verify.
TEST(PasswordHasher, AHashVerifiesItsSecretOnlyAndIsSalted) {
    const PasswordHasher hasher(50);
    const std::string first = hasher.hash(QStringLiteral("ZmFrZQ=="));
    const std::string second = hasher.hash(QStringLiteral("ZmFrZQ=="));
    EXPECT_NE(first, second);
    // rfind with position 0 only matches at the start, so this checks that the stored text begins
    // with the scheme name and the count.
    EXPECT_EQ(first.rfind("pbkdf2-sha256$50$", 0), 0u) << first;
    EXPECT_TRUE(hasher.verify(QStringLiteral("ZmFrZQ=="), first));
    EXPECT_TRUE(hasher.verify(QStringLiteral("ZmFrZQ=="), second));
    // Dropping one character of the secret, or giving an empty one, must fail against the same
    // hash.
    EXPECT_FALSE(hasher.verify(QStringLiteral("ZmFrZQ="), first));
    EXPECT_FALSE(hasher.verify(QString(), first));
    // A hash made with another count still verifies: the count travels in the text.
    EXPECT_TRUE(PasswordHasher(7).verify(QStringLiteral("ZmFrZQ=="), first));
}

TEST(PasswordHasher, StoredTextsOfAnotherFormNeverMatch) {
    const PasswordHasher hasher(10);
    const std::string good = hasher.hash(QStringLiteral("x"));
    // "pbkdf2-sha256$" is 14 characters, so the search from 14 finds the '$' after the count "10"
    // at index 16. The 24 characters from index 17 are taken as the salt. good.substr(17) is
    // everything after "pbkdf2-sha256$10$".
    const std::string salt = good.substr(good.find('$', 14) + 1, 24);
    // The texts are: empty, a bare word, the prefix with nothing after it, another digest name, a
    // count of 0, a count too large for an int, a correct salt with a too-short hash, and an
    // unreadable salt with the correct hash. verify must return false for each of them rather than
    // throw.
    for (const std::string& stored :
         {std::string(), std::string("x"), std::string("pbkdf2-sha256$10$"),
          "pbkdf2-sha1$10$" + good.substr(17), "pbkdf2-sha256$0$" + good.substr(17),
          "pbkdf2-sha256$99999999999$" + good.substr(17), "pbkdf2-sha256$10$" + salt + "$AAAA",
          "pbkdf2-sha256$10$!!$" + good.substr(good.rfind('$') + 1)}) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(hasher.verify(QStringLiteral("x"), stored));
    }
}

TEST(BasicCredential, MatchesExactlyTheCredentialInTheBasicScheme) {
    // The password holds a colon and a non-ASCII letter. The check has to split only at the first
    // colon and compare UTF-8 bytes.
    const BasicCredential credential(QStringLiteral("varn"),
                                     QString::fromUtf8("hasło:z dwukropkiem"));
    const std::string good =
        "Basic " + QString::fromUtf8("varn:hasło:z dwukropkiem").toUtf8().toBase64().toStdString();
    // The scheme name is matched without regard to case, trailing blanks are ignored, and the user
    // and password must match exactly. A password cut short, or one with a trailing space, fails.
    // Cutting four characters from the end removes a whole base64 group, so the decoded bytes lose
    // their end and no longer match.
    const struct {
        std::string header;
        bool matches;
    } cases[] = {
        {good, true},
        {"BASIC " + good.substr(6), true},
        {good + "  ", true},
        {"", false},
        {"Basic", false},
        {"Basic ", false},
        {"Basic " + QByteArray("varn:hasło").toBase64().toStdString(), false},
        {"Basic " + QByteArray("varn:hasło:z dwukropkiem ").toBase64().toStdString(), false},
        {"Bearer " + good.substr(6), false},
        {"Basic " + good.substr(6, good.size() - 10), false},
        {"Basic " + good.substr(6, good.size() - 8), true},  // padding left out: same bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(credential.matches(c.header), c.matches);
    }
}

TEST(ServiceCommandLine, ReadsOptionsCommandsAndThePasswordVariable) {
    // "--listen" splits host and port at the colon, and "--database=" shows that the option=value
    // form is read too. The second argument of parse stands for the password variable. When it is
    // given, a listen address reachable from other machines is allowed and usesBuildPassword is
    // false.
    const auto line = ServiceCommandLine::parse(
        {QStringLiteral("--listen"), QStringLiteral("0.0.0.0:9000"),
         QStringLiteral("--database=postgresql://u@h/db"), QStringLiteral("--base-path"),
         QStringLiteral("/api/"), QStringLiteral("--basic-user"), QStringLiteral("client"),
         QStringLiteral("create-admin"), QStringLiteral("a@b.c"), QStringLiteral("Ala")},
        QStringLiteral("pass"));
    EXPECT_EQ(line.command, ServiceCommandLine::Command::CreateAdmin);
    EXPECT_EQ(line.host, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(line.port, 9000);
    EXPECT_EQ(line.database, QStringLiteral("postgresql://u@h/db"));
    EXPECT_EQ(line.basePath, QStringLiteral("/api/"));
    EXPECT_EQ(line.basicUser, QStringLiteral("client"));
    EXPECT_EQ(line.basicPassword, QStringLiteral("pass"));
    EXPECT_FALSE(line.usesBuildPassword);
    EXPECT_EQ(line.adminEmail, QStringLiteral("a@b.c"));
    EXPECT_EQ(line.adminName, QStringLiteral("Ala"));

    const auto defaults = ServiceCommandLine::parse({}, std::nullopt);
    EXPECT_EQ(defaults.command, ServiceCommandLine::Command::Serve);
    EXPECT_EQ(defaults.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(defaults.port, 8080);
    EXPECT_EQ(defaults.basePath, QStringLiteral("/"));
    EXPECT_TRUE(defaults.usesBuildPassword);
    const auto ipv6 = ServiceCommandLine::parse(
        {QStringLiteral("--listen"), QStringLiteral("[::1]:81")}, std::nullopt);
    EXPECT_EQ(ipv6.host, QStringLiteral("::1"));
    EXPECT_EQ(ServiceCommandLine::parse({QStringLiteral("seed-demo")}, std::nullopt).command,
              ServiceCommandLine::Command::SeedDemo);
}

TEST(ServiceCommandLine, RefusesWhatMakesNoSense) {
    // Each case must throw std::invalid_argument: a listen value with no host, a port above 65535,
    // an option with no value, an unknown option, create-admin without a name, seed-demo with an
    // extra word, an unknown command, and an empty value given with '='. The last case shows that
    // an empty password variable counts as none.
    const struct {
        QStringList arguments;
        std::optional<QString> password;
    } cases[] = {
        {{QStringLiteral("--listen"), QStringLiteral("8080")}, std::nullopt},
        {{QStringLiteral("--listen"), QStringLiteral("h:99999")}, std::nullopt},
        {{QStringLiteral("--listen")}, std::nullopt},
        {{QStringLiteral("--password"), QStringLiteral("x")}, std::nullopt},
        {{QStringLiteral("create-admin"), QStringLiteral("a@b.c")}, std::nullopt},
        {{QStringLiteral("seed-demo"), QStringLiteral("now")}, std::nullopt},
        {{QStringLiteral("serve-all")}, std::nullopt},
        {{QStringLiteral("--basic-user="), QStringLiteral("seed-demo")}, std::nullopt},
        // A service reachable from other machines never runs on the build's own password.
        {{QStringLiteral("--listen"), QStringLiteral("0.0.0.0:8080")}, std::nullopt},
        {{QStringLiteral("--listen"), QStringLiteral("192.168.1.5:8080")}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_THROW(ServiceCommandLine::parse(c.arguments, c.password), std::invalid_argument);
    }
    EXPECT_NO_THROW(ServiceCommandLine::parse(
        {QStringLiteral("--listen"), QStringLiteral("0.0.0.0:8080")}, QStringLiteral("s3cret")));
    // localhost counts as loopback, so it is served without the variable.
    EXPECT_NO_THROW(ServiceCommandLine::parse(
        {QStringLiteral("--listen"), QStringLiteral("localhost:8080")}, std::nullopt));
}

TEST(ScheduleServer, BasePathsAreNormalised) {
    // The result always starts and ends with one slash, and runs of slashes collapse to one. For
    // example, "//api//" becomes "/api/" and the empty text becomes "/".
    const std::pair<const char*, const char*> cases[] = {
        {"", "/"}, {"/", "/"}, {"api", "/api/"}, {"/api/v1", "/api/v1/"}, {"//api//", "/api/"}};
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(ScheduleServer::normalisedBasePath(given), expected) << given;
}

TEST(RecordTable, ColumnsAreTheJsonFieldsInSnakeCaseAndThePasswordIsNotOne) {
    // A trailing "ID" is treated as one word, so locationID becomes location_id and not
    // location_i_d. "order" stays as it is, and the quoting checked below keeps it usable as a
    // column although ORDER is an SQL keyword.
    const std::pair<const char*, const char*> names[] = {
        {"id", "id"},
        {"locationID", "location_id"},
        {"daysBefore", "days_before"},
        {"locationBagTermID", "location_bag_term_id"},
        {"order", "order"}};
    for (const auto& [field, column] : names)
        EXPECT_EQ(record_table::columnName(field), QString::fromLatin1(column));
    const QStringList userColumns = record_table::columns<User>();
    // columns<T> returns the names in double quotes. The User list leaves the password out even
    // though the password is a JSON field.
    EXPECT_FALSE(userColumns.contains(QStringLiteral("\"password\"")));
    EXPECT_TRUE(userColumns.contains(QStringLiteral("\"email\"")));
    EXPECT_TRUE(record_table::columns<LocationBagTerm>().contains(QStringLiteral("\"confirmed\"")));
    for (const QString& column : record_table::columns<Bag>()) EXPECT_TRUE(column.startsWith(u'"'));
}

}  // namespace

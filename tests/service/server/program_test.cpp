// The program itself: its commands, its reading of the password from the environment, and a
// served request ended by SIGTERM. Runs the built varn-service as a child process.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "app/repositories/remote/http_data_source.h"
#include "jux_common/classes/core/crypto.h"
#include "service/schedule_store.h"

namespace {

// VARN_TEST_BINARY_DIR is set at compile time, so the test runs the program from the same build
// tree.
const QString kProgram = QStringLiteral(VARN_TEST_BINARY_DIR "/service/varn-service");

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A missing binary skips the test rather than failing it, because the program is a
        // separate build target.
        if (!QFile::exists(kProgram)) GTEST_SKIP() << "build the target varn-service first";
        ASSERT_TRUE(folder_.isValid());
        // Each test gets its own SQLite file inside the temporary folder, so the database starts
        // empty and is removed with the folder.
        database_ = QStringLiteral("sqlite:") + folder_.filePath(QStringLiteral("p.db"));
    }

    struct Run {
        int exitCode;
        QString errors;
    };
    // The input is written and the write channel closed before waiting, so a program that reads a
    // line from standard input sees end of input instead of blocking. The wait lasts up to 60
    // seconds. Only standard error is kept, because the tests read messages from there.
    Run run(const QStringList& arguments, const QByteArray& input = {},
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(kProgram, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir folder_;
    QString database_;
};

TEST_F(ProgramTest, SeedDemoLoadsAnEmptyDatabaseOnce) {
    // Both runs exit with 0. Only the messages on standard error tell a load apart from a refusal
    // to touch a database that has data.
    const Run first = run({QStringLiteral("--database"), database_, QStringLiteral("seed-demo")});
    EXPECT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(first.errors.contains(QStringLiteral("demo data loaded")));
    const Run second = run({QStringLiteral("--database"), database_, QStringLiteral("seed-demo")});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.errors.contains(QStringLiteral("already holds data")));
}

TEST_F(ProgramTest, CreateAdminTakesThePasswordFromStandardInput) {
    const QString email = QStringLiteral("szef@example.org");
    const Run refused = run({QStringLiteral("--database"), database_,
                             QStringLiteral("create-admin"), email, QStringLiteral("Szef")},
                            "\n");
    // An empty line as the password makes the program exit with 1, distinct from the 2 used later
    // for a refused listen address.
    EXPECT_EQ(refused.exitCode, 1);
    const Run made = run({QStringLiteral("--database"), database_, QStringLiteral("create-admin"),
                          email, QStringLiteral("Szef")},
                         "Hasło Szefa\n");
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    // The password read from standard input must never be echoed to standard error.
    EXPECT_FALSE(made.errors.contains(QString::fromUtf8("Hasło Szefa")));

    // Verification here uses a count of 1000 regardless of the count the program used, which works
    // because the count is stored in the hash text.
    ScheduleStore store(database_, PasswordHasher(1000));
    User attempt;
    attempt.email = email;
    attempt.password = Crypto(email).encodeString(QString::fromUtf8("Hasło Szefa"));
    const User account = store.login(attempt);
    // The account gets id 1 because the database was empty before create-admin ran.
    EXPECT_EQ(account.id, 1);
    EXPECT_TRUE(account.admin);
    EXPECT_EQ(account.name, QStringLiteral("Szef"));
}

TEST_F(ProgramTest, WithoutThePasswordVariableOnlyLoopbackIsServed) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the variable makes the program fall back on the build's own password, which it must
    // refuse for 0.0.0.0. It exits with 2 and names the variable in the message.
    environment.remove(QStringLiteral("VARN_SERVICE_PASSWORD"));
    const Run refused = run({QStringLiteral("--database"), database_, QStringLiteral("--listen"),
                             QStringLiteral("0.0.0.0:0")},
                            {}, environment);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("VARN_SERVICE_PASSWORD")));
}

TEST_F(ProgramTest, ServesWithThePasswordFromTheEnvironmentAndStopsOnSigterm) {
    int port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VARN_SERVICE_PASSWORD"), QStringLiteral("env-secret-1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    process.start(kProgram, {QStringLiteral("--database"), database_, QStringLiteral("--listen"),
                             QStringLiteral("127.0.0.1:%1").arg(port),
                             QStringLiteral("--basic-user"), QStringLiteral("svc")});
    QByteArray errors;
    // Standard error is read until the ready line appears, or until 30 seconds pass with no new
    // output.
    while (!errors.contains("serving on") && process.waitForReadyRead(30000))
        errors += process.readAllStandardError();
    ASSERT_TRUE(errors.contains("serving on")) << errors.toStdString();

    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    HttpDataSource right(base, QStringLiteral("svc"), QStringLiteral("env-secret-1"));
    // The second source uses another password. It must be refused, because the variable set above
    // replaces the build's own password.
    HttpDataSource wrong(base, QStringLiteral("svc"), QStringLiteral("varn-local"));
    EXPECT_TRUE(QCoro::waitFor(right.query(QStringLiteral("is_alive.php"), QString())).isOk());
    EXPECT_FALSE(QCoro::waitFor(wrong.query(QStringLiteral("is_alive.php"), QString())).isOk());

    // On Unix, QProcess::terminate sends SIGTERM, and the program must then exit normally with
    // code 0.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    errors += process.readAllStandardError();
    // The log names the script, the HTTP status and the outcome of each call. The password from
    // the environment must not appear anywhere in it.
    EXPECT_TRUE(errors.contains("is_alive.php 200 OK")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("is_alive.php 401 ERROR")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("stopped"));
    EXPECT_FALSE(errors.contains("env-secret-1"));
}

}  // namespace

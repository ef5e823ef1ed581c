// ServiceTest: a real varn-service in this process, on a free loopback port, over a fresh
// database of the test's backend (an SQLite file in a temporary folder, or a new database in
// the throw-away PostgreSQL cluster), called through the client's own HttpDataSource and
// Crypto. Password hashing uses a cheap iteration count so that the tests stay fast.
#pragma once

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/models/request.h"
#include "app/models/response.h"
#include "app/repositories/remote/http_data_source.h"
#include "jux_common/classes/core/crypto.h"
#include "postgres_cluster.h"
#include "service/schedule_server.h"
#include "service/schedule_store.h"

enum class Backend { Sqlite, Postgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

struct RawReply {
    int status = 0;
    QByteArray body;
    Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
};

struct Reply {
    Response response;
    QString payload;  // the unscrambled reply payload ("" when the call failed)
    Json json() const { return Json::parse(payload.toStdString(), nullptr, false); }
};

class ServiceTest : public ::testing::TestWithParam<Backend> {
  protected:
    static constexpr const char* kUser = "svc-user";
    static constexpr const char* kPassword = "svc-password";
    static constexpr int kTestIterations = 1000;

    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        if (GetParam() == Backend::Postgres) {
            PostgresCluster& cluster = PostgresCluster::instance();
            if (!cluster.available())
                GTEST_SKIP() << "PostgreSQL case skipped: " << cluster.reason().toStdString();
            databaseUrl_ = cluster.newDatabaseUrl();
        } else {
            databaseUrl_ = QStringLiteral("sqlite:") + folder_.filePath(QStringLiteral("svc.db"));
        }
        store_ = std::make_unique<ScheduleStore>(databaseUrl_, PasswordHasher(kTestIterations));
        startServer("/");
    }

    void TearDown() override {
        server_.reset();
        store_.reset();
    }

    void startServer(const std::string& basePath, size_t maxBodyBytes = 256 * 1024) {
        server_.reset();
        ServerOptions options;
        options.port = 0;
        options.basePath = basePath;
        options.basicUser = QString::fromLatin1(kUser);
        options.basicPassword = QString::fromLatin1(kPassword);
        options.maxBodyBytes = maxBodyBytes;
        options.maxPayloadBytes = 1024 * 1024;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        };
        server_ = std::make_unique<ScheduleServer>(*store_, options);
        port_ = server_->start();
        source_ = std::make_unique<HttpDataSource>(baseUrl(), QString::fromLatin1(kUser),
                                                   QString::fromLatin1(kPassword));
    }

    QString baseUrl(const QString& path = QStringLiteral("/")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }

    // Builds "[#" followed by five zero-padded lower-case hex digits and "]". The value is below
    // 2^20, so it never needs more than five digits; for example, 0x3a7 gives "[#003a7]".
    static QString newToken() {
        return QStringLiteral("[#%1]").arg(QRandomGenerator::global()->bounded(1u << 20), 5, 16,
                                           QLatin1Char('0'));
    }

    // One call as the client makes it: the payload scrambled with a fresh token.
    Reply call(const QString& script, const QString& payload) {
        // Each call gets its own token, so the service must unscramble each payload with the token
        // from its own envelope.
        const QString token = newToken();
        const Request request{token, Crypto(token).encodeText(payload)};
        // QCoro::waitFor runs an event loop until the query's task completes, so the call is
        // synchronous for the test.
        return finish(QCoro::waitFor(source_->query(script, request.toJsonString())));
    }
    Reply call(const QString& script, const Json& payload) {
        return call(script, QString::fromStdString(record_json::dump(payload)));
    }
    // Starts a call without waiting for it: the client's calls run at the same time.
    QCoro::Task<Response> startCall(const QString& script, const Json& payload) {
        // Builds the request the same way call() does, but returns the task without awaiting it.
        // The test later hands it to QCoro::waitFor and finish(), so several requests can be in
        // flight at once.
        const QString token = newToken();
        const Request request{
            token, Crypto(token).encodeText(QString::fromStdString(record_json::dump(payload)))};
        return source_->query(script, request.toJsonString());
    }
    // Unscrambles only a reply that is OK and carries a token. Any other reply keeps an empty
    // payload, so json() yields no usable object.
    static Reply finish(const Response& response) {
        Reply reply{response, {}};
        if (response.isOk() && !response.token.isEmpty())
            reply.payload = Crypto(response.token).decodeText(response.raw);
        return reply;
    }

    // A call whose reply must be "OK"; gives the reply's JSON payload.
    Json ok(const QString& script, const Json& payload) {
        const Reply reply = call(script, payload);
        EXPECT_EQ(reply.response.status.toStdString(), "OK")
            << script.toStdString() << ": " << reply.response.message.toStdString();
        return reply.json();
    }
    // Sends a timestamp as the plain payload. The default stamp lies before every stamp the tests
    // write, so the reply covers all stored records of the kind.
    Json since(const QString& script,
               const QString& since = QStringLiteral("2000-01-01 00:00:00")) {
        const Reply reply = call(script, since);
        EXPECT_EQ(reply.response.status.toStdString(), "OK")
            << script.toStdString() << ": " << reply.response.message.toStdString();
        return reply.json();
    }

    // A request as it stands, for what the client never sends.
    RawReply raw(const QString& path, const QByteArray& body,
                 const std::optional<QByteArray>& authorization, const QByteArray& verb = "POST") {
        // Uses its own manager and a nested event loop, so the request blocks until it finishes
        // without going through HttpDataSource.
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(baseUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // A nullopt authorization leaves the header out entirely, which differs from sending a
        // wrong value.
        if (authorization) request.setRawHeader("Authorization", *authorization);
        QNetworkReply* reply = manager.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Without an HTTP status, for example when the connection fails, the attribute is invalid
        // and toInt() gives 0.
        RawReply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                        reply->readAll()};
        reply->deleteLater();
        return result;
    }
    static QByteArray basic(const QString& user, const QString& password) {
        // Encodes "user:password" in Base64 after "Basic ". The fixture's pair becomes "Basic "
        // followed by the encoding of "svc-user:svc-password".
        return "Basic " + (user + u':' + password).toUtf8().toBase64();
    }
    QByteArray goodAuthorization() const {
        return basic(QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
    }

    std::vector<std::string> logLines() {
        // Returns a copy taken under the lock, so the test can read it while the server's threads
        // keep appending.
        std::lock_guard lock(logMutex_);
        return log_;
    }

    // Created with the fixture, so the SQLite file lives in a folder that is removed when the test
    // ends.
    QTemporaryDir folder_;
    QString databaseUrl_;
    std::unique_ptr<ScheduleStore> store_;
    std::unique_ptr<ScheduleServer> server_;
    std::unique_ptr<HttpDataSource> source_;
    int port_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// Instantiates the suite once per backend, and backendName gives each case its "SQLite" or
// "PostgreSQL" suffix.
#define VARN_BOTH_BACKENDS(Suite)             \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, \
                             ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName)

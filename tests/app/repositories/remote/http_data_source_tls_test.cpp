// HTTPS: the transport verifies the service's certificate against the trust store and talks to
// it once it is trusted. The certificate is made for the run with the openssl tool, so no key
// is kept in the repository.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "app/repositories/remote/http_data_source.h"
#include "support/test_http_server.h"

namespace {

// The reply both tests serve; its Status of "OK" and RAW of "r" are what the trusted case checks
// for once the handshake succeeds.
const QByteArray kEnvelope = R"({"Status":"OK","Message":"","Token":"t","RAW":"r"})";

class HttpDataSourceTlsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QSslSocket::supportsSsl()) return;
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) return;
        // The directory and its files are removed when `dir` leaves scope, which is after the key
        // and certificate have been read into memory.
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        QProcess process;
        process.start(
            openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                      QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                      QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                      QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                      QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                      QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                      QStringLiteral("-out"), cert});
        // Waits up to 60 s for the tool. A timeout or a non-zero exit code leaves server_ unset.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) return;
        QFile keyFile(key), certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) return;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        configuration.setLocalCertificate(QSslCertificate(certFile.readAll()));
        // A key or certificate that did not parse comes back null; either one ends setup without a
        // configuration.
        if (configuration.privateKey().isNull() || configuration.localCertificate().isNull())
            return;
        server_ = configuration;
    }

    void SetUp() override {
        // The TLS listener is started only once a configuration exists. Without one the test is
        // skipped, so a machine lacking a TLS back end or the tool does not report a failure.
        if (!server_) GTEST_SKIP() << "no TLS backend or no openssl tool to make a certificate";
        ASSERT_TRUE(server.listenTls(*server_));
    }

    // Builds a fresh transport with user "u" and password "p" for each call and blocks until its
    // query finishes, so each test works with one completed Response.
    Response query() {
        HttpDataSource source(server.baseUrl(), QStringLiteral("u"), QStringLiteral("p"));
        return QCoro::waitFor(source.query(QStringLiteral("getbags.php"), QStringLiteral("{}")));
    }

    // Built after the application object exists (Qt's TLS back end needs it).
    static inline std::optional<QSslConfiguration> server_;
    TestHttpServer server;
};

// The default configuration is left as it is, so the self-signed certificate is not trusted. The
// handshake must fail before any HTTP request reaches the server, which makes the request list
// stay empty.
TEST_F(HttpDataSourceTlsTest, AnUntrustedCertificateIsRefused) {
    server.setHandler([](const auto&) { return TestHttpServer::Reply::json(kEnvelope); });
    const Response response = query();
    EXPECT_EQ(response.status, QStringLiteral("ERROR"));
    EXPECT_FALSE(response.message.isEmpty());
    EXPECT_TRUE(response.raw.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());  // nothing, not even the credential, was sent
}

TEST_F(HttpDataSourceTlsTest, ATrustedCertificateIsUsed) {
    // Adds the generated certificate as a trusted CA to the process-wide default for one query
    // only. The saved default is put back right after the query and before the expectations, so a
    // failing check cannot leave that trust in place for later tests.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(server_->localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    server.setHandler([](const auto&) { return TestHttpServer::Reply::json(kEnvelope); });
    const Response response = query();
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_EQ(response.status, QStringLiteral("OK")) << response.message.toStdString();
    EXPECT_EQ(response.raw, QStringLiteral("r"));
    ASSERT_EQ(server.requests().size(), 1);
    // The header carries the credentials given in query(), which shows they reached the server
    // over the trusted connection.
    EXPECT_EQ(server.requests().front().header("Authorization"), QByteArray("Basic dTpw"));
}

}  // namespace

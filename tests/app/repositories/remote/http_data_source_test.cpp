/*
 * Drives HttpDataSource against a local TestHttpServer. Each test enqueues replies or sets a
 * handler for every request, runs a query to completion with QCoro::waitFor, and then checks the
 * Response and the requests the server recorded. Failures do not throw here: they come back as a
 * Response with status ERROR, a non-empty message and empty token and raw, the shape expectFailure
 * checks. The tests cover the request headers and credential, one connection per call, reading the
 * body in its character set, ignoring the HTTP status, not following redirects, parsing the
 * envelope, the time limit and socket errors.
 */
#include "app/repositories/remote/http_data_source.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTcpServer>
#include <memory>

#include "support/test_http_server.h"

using namespace std::chrono_literals;
using Reply = TestHttpServer::Reply;

namespace {

const QString kUser = QStringLiteral("varn-user");
const QString kPassword = QStringLiteral("hasło:z");  // a colon and a non-ASCII letter
const QByteArray kEnvelope =
    R"({"Status":"OK","Message":"Gotowe","Token":"[#0a1f3]","RAW":"payload"})";
const Response kParsed{QStringLiteral("OK"), QStringLiteral("Gotowe"), QStringLiteral("[#0a1f3]"),
                       QStringLiteral("payload")};

class HttpDataSourceTest : public ::testing::Test {
  protected:
    // Every test needs a listening server; if it cannot listen, the test stops before any query.
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    // The default time limit: every reply in these tests that is meant to arrive does so long
    // before it.
    Response query(const QString& path = QStringLiteral("getbags.php"),
                   const QString& body = QStringLiteral("{}")) {
        // A fresh source for each call, so no state carries over from one query to the next.
        HttpDataSource source(server.baseUrl(), kUser, kPassword);
        return QCoro::waitFor(source.query(path, body));
    }

    Response queryWithShortLimit() {
        // 300ms is far below the 3s delays in TheLimitCoversTheWholeExchange, yet well above the
        // 20ms delay a reply within the limit may have.
        HttpDataSource source(server.baseUrl(), kUser, kPassword, 300ms);
        return QCoro::waitFor(source.query(QStringLiteral("getbags.php"), QStringLiteral("{}")));
    }

    // The one shape every failure in these tests must take, whatever its cause.
    static void expectFailure(const Response& response) {
        EXPECT_EQ(response.status, QStringLiteral("ERROR"));
        EXPECT_FALSE(response.message.isEmpty());
        EXPECT_EQ(response.token, QString());
        EXPECT_EQ(response.raw, QString());
    }

    TestHttpServer server;
};

TEST_F(HttpDataSourceTest, PostsTheBodyWithJsonHeadersAndTheBasicCredential) {
    server.enqueue(Reply::json(kEnvelope));
    const QString body = QStringLiteral(R"({"Token":"[#0a1f3]","RAW":"żółw"})");
    // The body must reach the server byte for byte as UTF-8, and the reply must parse into
    // kParsed.
    EXPECT_EQ(query(QStringLiteral("getbags.php"), body), kParsed);

    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().front();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/getbags.php"));
    EXPECT_EQ(request.body, body.toUtf8());
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    // base64 of the UTF-8 bytes of "varn-user:hasło:z".
    EXPECT_EQ(request.header("Authorization"), QByteArray("Basic dmFybi11c2VyOmhhc8WCbzp6"));
}

TEST_F(HttpDataSourceTest, EveryCallHasAConnectionOfItsOwn) {
    server.setHandler([](const auto&) { return Reply::json(kEnvelope); });
    EXPECT_EQ(query(), kParsed);
    EXPECT_EQ(query(), kParsed);
    EXPECT_EQ(server.requests().size(), 2);
    // Two queries open two TCP connections, so no connection is reused between calls.
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(HttpDataSourceTest, CallsUnderWayAtTheSameTimeGetTheirOwnReplies) {
    // The first call is answered last.
    server.setHandler([](const TestHttpServer::ReceivedRequest& request) {
        Reply reply = Reply::json(R"({"Status":"OK","RAW":")" + request.path + R"("})");
        // Each reply echoes its own path in RAW, so swapped replies would show; the slow path is
        // held back 400ms so the second call finishes first.
        if (request.path == "/slow.php") reply.delayBeforeHeaders = 400ms;
        return reply;
    });
    auto source = std::make_unique<HttpDataSource>(server.baseUrl(), kUser, kPassword);
    auto slow = source->query(QStringLiteral("slow.php"), QStringLiteral("1"));
    auto fast = source->query(QStringLiteral("fast.php"), QStringLiteral("2"));
    source.reset();  // calls under way do not need the object
    EXPECT_EQ(QCoro::waitFor(fast).raw, QStringLiteral("/fast.php"));
    EXPECT_EQ(QCoro::waitFor(slow).raw, QStringLiteral("/slow.php"));
}

TEST_F(HttpDataSourceTest, ReadsTheBodyInTheCharacterSetOfTheReply) {
    const QString polish = QStringLiteral("Zażółć gęślą");
    struct Case {
        const char* what;
        QByteArray contentType;  // empty: no Content-Type header at all
        QByteArray message;      // the bytes of "Message" as sent
        QString expected;
    };
    // A named character set decides how the body is read. With no charset, no Content-Type header
    // or an unknown charset, the bytes are read as ISO-8859-1, one character per byte.
    const Case cases[] = {
        {"utf-8", "application/json; charset=utf-8", polish.toUtf8(), polish},
        {"quoted, upper case", "application/json;Charset=\"UTF-8\"", polish.toUtf8(), polish},
        {"iso-8859-2", "application/json; charset=ISO-8859-2",
         QByteArray::fromHex("5a61bff3b3e62067eab66cb1"), polish},
        {"windows-1250", "application/json; charset=windows-1250",
         QByteArray::fromHex("5a61bff3b3e62067ea9c6cb9"), polish},
        {"no charset: ISO-8859-1", "application/json", "\xc5\xbc", QStringLiteral("Å¼")},
        {"no content type: ISO-8859-1", "", "\xb1", QStringLiteral("±")},
        {"unknown charset: ISO-8859-1", "application/json; charset=x-no-such", "\xe9",
         QStringLiteral("é")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply reply;
        // An empty contentType leaves the header off entirely rather than sending it empty.
        if (!c.contentType.isEmpty()) reply.headers.append({"Content-Type", c.contentType});
        reply.body = R"({"Status":"OK","Message":")" + c.message + R"("})";
        server.enqueue(reply);
        const Response response = query();
        EXPECT_EQ(response.status, QStringLiteral("OK"));
        EXPECT_EQ(response.message, c.expected);
    }
}

TEST_F(HttpDataSourceTest, BytesThatAreNotValidInTheNamedCharacterSetAreAFailure) {
    // The bytes in Message are not valid UTF-8, so the whole reply fails and the failure names the
    // character set it was read in.
    server.enqueue(Reply::json(R"({"Status":"OK","Message":"bad )"
                               "\xc5("
                               R"("})"));
    const Response response = query();
    expectFailure(response);
    EXPECT_EQ(response.message, QStringLiteral("The reply is not valid utf-8 text."));
}

TEST_F(HttpDataSourceTest, TheHttpStatusIsNotLookedAt) {
    // Each status returns the parsed envelope unchanged; the 401 also carries an authentication
    // challenge, and the result is still kParsed.
    for (const int status : {400, 401, 403, 404, 500, 503}) {
        SCOPED_TRACE(status);
        Reply reply = Reply::json(kEnvelope, status);
        if (status == 401)
            reply.headers.append(
                TestHttpServer::Header("WWW-Authenticate", "Basic realm=\"varn\""));
        server.enqueue(reply);
        EXPECT_EQ(query(), kParsed);
    }
}

TEST_F(HttpDataSourceTest, RedirectsAreNotFollowed) {
    Reply reply = Reply::withBody(302, "text/html", "<a>moved</a>");
    reply.headers.append(
        {"Location", (server.baseUrl() + QStringLiteral("elsewhere.php")).toUtf8()});
    server.enqueue(reply);
    // If the redirect were followed, this handler would answer it with a valid envelope, so
    // following would show up as a success and a second request.
    server.setHandler([](const auto&) { return Reply::json(kEnvelope); });
    expectFailure(query());
    // Only the first request reached the server, so no second request was made for the Location.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(HttpDataSourceTest, MissingOrNullMembersOtherThanStatusAreEmpty) {
    struct Case {
        QByteArray body;
        Response expected;
    };
    // Members may come in any order, and unknown members such as Extra are ignored.
    const Case cases[] = {
        {R"({"Status":"OK"})", {QStringLiteral("OK"), {}, {}, {}}},
        {R"({"Status":"FAIL","Message":"Nie","Token":null,"RAW":null})",
         {QStringLiteral("FAIL"), QStringLiteral("Nie"), {}, {}}},
        {R"({"RAW":"r","Status":"OK","Extra":[1,2],"Token":"t"})",
         {QStringLiteral("OK"), {}, QStringLiteral("t"), QStringLiteral("r")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        server.enqueue(Reply::json(c.body));
        EXPECT_EQ(query(), c.expected);
    }
}

TEST_F(HttpDataSourceTest, ABodyThatIsNotAnEnvelopeIsAFailureWithItsText) {
    struct Case {
        QByteArray body;
        const char* inMessage;  // a piece of the failure's text
    };
    // The failure message must contain the parser's or decoder's own text, so each case gives a
    // piece that is expected in it.
    const Case cases[] = {
        {"<html>Bad gateway</html>", "parse error"},
        {"", "parse error"},
        {R"({"Status":"OK")", "parse error"},
        {"[1,2]", "expected a JSON object"},
        {"\"OK\"", "expected a JSON object"},
        {R"({"Message":"no status"})", "\"Status\" is missing"},
        {R"({"Status":1})", "\"Status\" must be a JSON string"},
        {R"({"Status":null})", "\"Status\" must be a JSON string"},
        {R"({"Status":"OK","Token":5})", "\"Token\" must be a JSON string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        server.enqueue(Reply::json(c.body));
        const Response response = query();
        expectFailure(response);
        EXPECT_TRUE(response.message.contains(QLatin1String(c.inMessage)))
            << response.message.toStdString();
    }
}

TEST_F(HttpDataSourceTest, TheLimitCoversTheWholeExchange) {
    struct Case {
        const char* what;
        Reply reply;
    };
    Reply noHeaders = Reply::json(kEnvelope);
    noHeaders.delayBeforeHeaders = 3s;
    Reply noBody = Reply::json(kEnvelope);
    noBody.delayBeforeBody = 3s;
    // Every piece comes well within the limit, the whole body does not.
    Reply trickle = Reply::json(kEnvelope);
    // The 69-byte envelope in 4-byte pieces 100ms apart takes about 1.7s, far past the 300ms
    // limit.
    trickle.trickleChunk = 4;
    trickle.trickleInterval = 100ms;
    const Case cases[] = {
        {"headers late", noHeaders}, {"body late", noBody}, {"body trickles", trickle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.enqueue(c.reply);
        const Response response = queryWithShortLimit();
        expectFailure(response);
        // Every kind of lateness gives the same fixed timeout message.
        EXPECT_EQ(response.message, QString::fromUtf8("Serwer nie odpowiedział w zadanym czasie."));
    }
}

TEST_F(HttpDataSourceTest, AReplyWithinTheLimitIsRead) {
    Reply reply = Reply::json(kEnvelope);
    // A 20ms delay is well inside the default limit, so this reply must still be read.
    reply.delayBeforeBody = 20ms;
    server.enqueue(reply);
    EXPECT_EQ(query(), kParsed);
}

TEST_F(HttpDataSourceTest, AConnectionThatCannotBeMadeGivesTheSocketText) {
    QTcpServer closed;
    // Port 0 gets a free port from the system; closing the listener leaves a port nothing listens
    // on, so connecting is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    HttpDataSource source(QStringLiteral("http://127.0.0.1:%1/").arg(port), kUser, kPassword);
    const Response response = QCoro::waitFor(source.query(QStringLiteral("getbags.php"), {}));
    expectFailure(response);
    EXPECT_TRUE(response.message.contains(QLatin1String("refused"), Qt::CaseInsensitive))
        << response.message.toStdString();
}

TEST_F(HttpDataSourceTest, AConnectionThatBreaksGivesTheSocketText) {
    Reply cut = Reply::json(kEnvelope);
    // One reply breaks off after 10 body bytes; the other closes the connection without sending
    // anything.
    cut.cutAfterBodyBytes = 10;
    Reply silent;
    silent.closeWithoutReply = true;
    for (const Reply& reply : {cut, silent}) {
        server.enqueue(reply);
        // The client may try a request again on a fresh connection when one closes before any
        // reply; every attempt meets the same end.
        server.setHandler([reply](const auto&) { return reply; });
        const Response response = query();
        expectFailure(response);
        // Both endings must give the socket's text, which mentions that the connection was closed.
        EXPECT_TRUE(response.message.contains(QLatin1String("closed"), Qt::CaseInsensitive))
            << response.message.toStdString();
    }
}

}  // namespace

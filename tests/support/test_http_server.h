// TestHttpServer: a small HTTP/1.1 server on 127.0.0.1 for tests of the service client.
//
// Each request is answered by a scripted Reply: status, headers, body, pauses before the headers
// and before the body, a body that trickles out in pieces, a connection cut in the middle of the
// body or closed without any reply. Replies come from a queue (enqueue), then from a handler
// (setHandler) when the queue is empty, and are "HTTP 500, empty body" when there is neither.
// Every request is recorded (method, path, headers, body) as soon as it has been read.
//
// The server lives on the thread that built it and works from its event loop, so a test runs
// the client with QCoro::waitFor (or another event loop) while the server answers. Requests must
// carry their body with Content-Length (as Qt's client does); chunked request bodies are not
// read. Connections stay open for further requests unless a Reply closes them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

class QSslConfiguration;
class QTcpServer;

class TestHttpServer : public QObject {
  public:
    using Header = std::pair<QByteArray, QByteArray>;

    struct ReceivedRequest {
        QByteArray method;
        QByteArray path;  // as on the request line, with any query
        QList<Header> headers;
        QByteArray body;

        // The value of the first header with this name (case-insensitive), or nullopt.
        std::optional<QByteArray> header(const QByteArray& name) const;
    };

    struct Reply {
        int status = 200;
        QByteArray reason = "OK";
        // Sent as given, in order. "Content-Length" (the full body length) is added unless a
        // header of that name is given here or omitContentLength is set.
        QList<Header> headers;
        QByteArray body;
        bool omitContentLength = false;

        std::chrono::milliseconds delayBeforeHeaders{0};
        std::chrono::milliseconds delayBeforeBody{0};
        // When set, the body goes out in pieces of this many bytes, one every trickleInterval
        // (the first one after delayBeforeBody).
        int trickleChunk = 0;
        std::chrono::milliseconds trickleInterval{0};
        // When set, only this many bytes of the body are sent and the connection is closed.
        std::optional<qsizetype> cutAfterBodyBytes;
        // Close the connection after delayBeforeHeaders without sending anything.
        bool closeWithoutReply = false;
        // Close the connection once the reply is out.
        bool closeAfterReply = false;

        // A complete reply with a body and its Content-Type.
        static Reply withBody(int status, QByteArray contentType, QByteArray body);
        // The same with "application/json; charset=utf-8".
        static Reply json(QByteArray body, int status = 200);
    };

    using Handler = std::function<Reply(const ReceivedRequest&)>;

    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    // Listens on 127.0.0.1 at a free port; false when that fails.
    bool listen();
    // The same over TLS with the given server configuration (certificate and key); baseUrl()
    // then starts with "https://".
    bool listenTls(const QSslConfiguration& configuration);
    quint16 port() const;
    // "http://127.0.0.1:<port>/" (or "https://...").
    QString baseUrl() const;
    // Stops accepting; open connections are closed.
    void close();

    void enqueue(Reply reply);
    void setHandler(Handler handler);

    const QList<ReceivedRequest>& requests() const { return requests_; }
    int connectionCount() const { return connectionCount_; }

  private:
    class Connection;
    Reply nextReply(const ReceivedRequest& request);
    void adopt(QTcpServer* server);

    QTcpServer* server_ = nullptr;
    bool tls_ = false;
    std::deque<Reply> queue_;
    Handler handler_;
    QList<ReceivedRequest> requests_;
    int connectionCount_ = 0;
};

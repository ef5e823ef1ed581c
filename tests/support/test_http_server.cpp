#include "support/test_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// One step of a scripted reply: after `delay`, write `bytes`, then close if `close`.
struct Step {
    std::chrono::milliseconds delay{0};
    QByteArray bytes;
    bool close = false;
};

// Builds the head as one step, then the body as one or more steps, then an optional closing step.
// Example: a 10-byte body with trickleChunk 4 gives the head, then pieces of 4, 4 and 2 bytes, and
// no close unless closeAfterReply or cutAfterBodyBytes is set.
QList<Step> stepsFor(const TestHttpServer::Reply& reply) {
    QList<Step> steps;
    // closeWithoutReply overrides every other field: a single step with no bytes that only closes
    // after delayBeforeHeaders.
    if (reply.closeWithoutReply) {
        steps.append({reply.delayBeforeHeaders, {}, true});
        return steps;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        // The match ignores case, so a caller's own "content-length" header also stops the
        // automatic one.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) hasLength = true;
    }
    // The length is that of the whole body, taken before the cut below. With a 10-byte body and
    // cutAfterBodyBytes 4, the client is promised 10 bytes, gets 4, then sees the close.
    if (!hasLength && !reply.omitContentLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (reply.closeAfterReply) head += "Connection: close\r\n";
    head += "\r\n";
    steps.append({reply.delayBeforeHeaders, head, false});

    QByteArray body = reply.body;
    if (reply.cutAfterBodyBytes) body.truncate(*reply.cutAfterBodyBytes);
    if (reply.trickleChunk > 0) {
        // The first piece waits delayBeforeBody and each later piece waits trickleInterval; an
        // empty body makes no pieces, so that wait is skipped.
        for (qsizetype at = 0; at < body.size(); at += reply.trickleChunk)
            steps.append({at == 0 ? reply.delayBeforeBody : reply.trickleInterval,
                          body.mid(at, reply.trickleChunk), false});
    } else if (!body.isEmpty() || reply.delayBeforeBody.count() > 0) {
        // An empty body still gets a step with no bytes when delayBeforeBody is positive, so the
        // pause before a following close is kept.
        steps.append({reply.delayBeforeBody, body, false});
    }
    // A cut body always ends with a close, so the client does not wait for the bytes it was
    // promised.
    if (reply.cutAfterBodyBytes || reply.closeAfterReply) steps.append({{}, {}, true});
    return steps;
}

}  // namespace

// Reads requests from one socket and plays the scripted replies, one request at a time.
class TestHttpServer::Connection : public QObject {
  public:
    // Parented to the socket, so the Connection dies with it; the socket deletes itself on
    // disconnect.
    Connection(TestHttpServer* server, QTcpSocket* socket)
        : QObject(socket), server_(server), socket_(socket) {
        connect(socket, &QTcpSocket::readyRead, this, [this] { readMore(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

  private:
    // While a reply is playing, new bytes only pile up; playNext picks them up when that reply is
    // done.
    void readMore() {
        buffer_ += socket_->readAll();
        if (!busy_) handleBuffered();
    }

    // Handles at most one request per call and returns early while the head or body is incomplete;
    // readMore or playNext calls it again later.
    void handleBuffered() {
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) return;
        ReceivedRequest request;
        // Splitting on '\n' and trimming each line removes the '\r' of CRLF.
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Skips lines that have no colon or an empty name.
            if (colon <= 0) continue;
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing or non-numeric Content-Length counts as no body.
        const qsizetype length = request.header("Content-Length").value_or("0").toLongLong();
        // Example: with the blank line at offset 40 and Content-Length 5, the request needs 40 + 4
        // + 5 = 49 buffered bytes.
        if (buffer_.size() < end + 4 + length) return;  // the body is still coming
        request.body = buffer_.mid(end + 4, length);
        buffer_.remove(0, end + 4 + length);

        // Recorded before the reply is chosen, so the test sees the request even when its reply is
        // delayed or cut.
        server_->requests_.append(request);
        busy_ = true;
        steps_ = stepsFor(server_->nextReply(request));
        playNext();
    }

    // Schedules one step per call; each timer callback calls playNext again, so the delays add up
    // in order.
    void playNext() {
        if (steps_.isEmpty()) {
            busy_ = false;
            handleBuffered();
            return;
        }
        const Step step = steps_.takeFirst();
        // Because this is the context object, the timer is dropped if the Connection is destroyed
        // along with its socket.
        QTimer::singleShot(step.delay, this, [this, step] {
            if (!step.bytes.isEmpty()) socket_->write(step.bytes);
            if (step.close) {
                // After a close, no further step is played and busy_ stays set, so later bytes on
                // this socket are never answered.
                steps_.clear();
                socket_->disconnectFromHost();
                return;
            }
            playNext();
        });
    }

    TestHttpServer* server_;
    QTcpSocket* socket_;
    QByteArray buffer_;
    QList<Step> steps_;
    bool busy_ = false;
};

std::optional<QByteArray> TestHttpServer::ReceivedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

TestHttpServer::Reply TestHttpServer::Reply::withBody(int status, QByteArray contentType,
                                                      QByteArray body) {
    Reply reply;
    reply.status = status;
    // Only 200 gets a real reason phrase; every other status is sent with "Status".
    reply.reason = status == 200 ? "OK" : "Status";
    reply.headers.append({"Content-Type", std::move(contentType)});
    reply.body = std::move(body);
    return reply;
}

TestHttpServer::Reply TestHttpServer::Reply::json(QByteArray body, int status) {
    return withBody(status, "application/json; charset=utf-8", std::move(body));
}

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent) {
    adopt(new QTcpServer(this));
}

TestHttpServer::~TestHttpServer() {
    close();
}

// Deleting the previous server also deletes the sockets it accepted, which are its children, and
// their Connections along with them.
void TestHttpServer::adopt(QTcpServer* server) {
    delete server_;
    server_ = server;
    // pendingConnectionAvailable, not newConnection: a TLS connection becomes available only
    // after its handshake.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Takes every waiting socket, since one signal can stand for several connections.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            ++connectionCount_;
            new Connection(this, socket);
        }
    });
}

// Port 0 lets the system choose a free port; port() reads it back.
bool TestHttpServer::listen() {
    return server_->listen(QHostAddress::LocalHost, 0);
}

bool TestHttpServer::listenTls(const QSslConfiguration& configuration) {
    auto* server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    adopt(server);
    tls_ = true;
    return server_->listen(QHostAddress::LocalHost, 0);
}

quint16 TestHttpServer::port() const {
    return server_->serverPort();
}

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port());
}

// Accepted sockets are children of server_, so findChildren reaches each open connection; abort
// drops them without a graceful close.
void TestHttpServer::close() {
    server_->close();
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) socket->abort();
}

void TestHttpServer::enqueue(Reply reply) {
    queue_.push_back(std::move(reply));
}

void TestHttpServer::setHandler(Handler handler) {
    handler_ = std::move(handler);
}

// Queued replies come first in FIFO order, then the handler for each later request, then an empty
// 500.
TestHttpServer::Reply TestHttpServer::nextReply(const ReceivedRequest& request) {
    if (!queue_.empty()) {
        Reply reply = std::move(queue_.front());
        queue_.pop_front();
        return reply;
    }
    if (handler_) return handler_(request);
    Reply reply;
    reply.status = 500;
    reply.reason = "Internal Server Error";
    return reply;
}

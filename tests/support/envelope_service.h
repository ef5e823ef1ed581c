// EnvelopeService: a scripted stand-in for the schedule service on 127.0.0.1, speaking the
// envelope protocol over TestHttpServer.
//
// Every request is recorded as a Call: the script's path, the raw body, and for an envelope its
// token and its payload unscrambled with that token (so a test sees exactly what the client
// sent). The answer comes from the script registered for the path: an Answer whose payload is
// scrambled with a fresh reply token (or the token given), or raw envelope members, or a
// complete HTTP reply for the transport's failures. "is_alive.php" answers {"Status":"OK"}
// until setAlive(false); a path without a script answers "ERROR" "no script for <path>".
//
// Header-only: it needs the cipher and the envelopes of varn_core, which only the suites that
// include it link.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "app/models/request.h"
#include "app/models/response.h"
#include "app/repositories/remote/remote_repository.h"
#include "jux_common/classes/core/crypto.h"
#include "support/test_http_server.h"

class EnvelopeService {
  public:
    struct Call {
        QString path;     // without the leading "/"
        QByteArray body;  // as received
        QString token;    // the envelope's "Token" (empty for a body that is not an envelope)
        QString payload;  // "RAW" unscrambled with the token
        QString raw;      // "RAW" as received
    };

    struct Answer {
        QString status = QStringLiteral("OK");
        QString message;
        QString payload;               // plain text, scrambled with the reply token
        std::optional<QString> token;  // nullopt: a fresh token
        std::optional<QString> raw;    // when set, sent as "RAW" in place of the payload
        std::optional<TestHttpServer::Reply> http;  // when set, sent as it is

        static Answer ok(QString payload) {
            Answer answer;
            answer.payload = std::move(payload);
            return answer;
        }
        static Answer ok(const Json& payload) {
            return ok(QString::fromStdString(record_json::dump(payload)));
        }
        static Answer refuse(QString status, QString message) {
            Answer answer;
            answer.status = std::move(status);
            answer.message = std::move(message);
            return answer;
        }
        static Answer reply(TestHttpServer::Reply reply) {
            Answer answer;
            answer.http = std::move(reply);
            return answer;
        }
    };

    using Script = std::function<Answer(const Call&)>;

    EnvelopeService() {
        server_.setHandler(
            [this](const TestHttpServer::ReceivedRequest& request) { return handle(request); });
    }

    bool listen() { return server_.listen(); }
    QString baseUrl() const { return server_.baseUrl(); }
    TestHttpServer& server() { return server_; }

    void on(const QString& path, Script script) { scripts_[path] = std::move(script); }
    // The same answer to every call of the path.
    void answer(const QString& path, Answer answer) {
        on(path, [answer](const Call&) { return answer; });
    }
    void setAlive(bool alive) { alive_ = alive; }

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one path, in order.
    std::vector<Call> callsTo(const QString& path) const {
        std::vector<Call> result;
        for (const Call& call : calls_)
            if (call.path == path) result.push_back(call);
        return result;
    }
    void clearCalls() { calls_.clear(); }

    // The body of a reply envelope as the service writes it.
    static QByteArray envelope(const Answer& answer) {
        Response response{answer.status, answer.message, {}, {}};
        response.token = answer.token.value_or(RemoteRepository::newToken());
        if (answer.raw)
            response.raw = *answer.raw;
        else if (!response.token.isEmpty())
            response.raw = Crypto(response.token).encodeText(answer.payload);
        return QByteArray::fromStdString(record_json::dump(response.toJson()));
    }

  private:
    TestHttpServer::Reply handle(const TestHttpServer::ReceivedRequest& request) {
        Call call;
        call.path = QString::fromUtf8(request.path).mid(1);
        call.body = request.body;
        try {
            const Request envelope = Request::fromJson(Json::parse(request.body.toStdString()));
            call.token = envelope.token;
            call.raw = envelope.raw;
            if (!envelope.token.isEmpty())
                call.payload = Crypto(envelope.token).decodeText(envelope.raw);
        } catch (const std::exception&) {
            // Not an envelope ("is_alive.php" has an empty body): the body alone is recorded.
        }
        calls_.push_back(call);

        Answer answer;
        const auto script = scripts_.find(call.path);
        if (script != scripts_.end())
            answer = script->second(call);
        else if (call.path == QLatin1String("is_alive.php"))
            answer =
                alive_ ? Answer{} : Answer::refuse(QStringLiteral("ERROR"), QStringLiteral("down"));
        else
            answer = Answer::refuse(QStringLiteral("ERROR"),
                                    QStringLiteral("no script for ") + call.path);
        if (answer.http) return *answer.http;
        if (call.path == QLatin1String("is_alive.php") && script == scripts_.end()) {
            Response response{answer.status, answer.message, {}, {}};
            return TestHttpServer::Reply::json(
                QByteArray::fromStdString(record_json::dump(response.toJson())));
        }
        return TestHttpServer::Reply::json(envelope(answer));
    }

    TestHttpServer server_;
    std::map<QString, Script> scripts_;
    std::vector<Call> calls_;
    bool alive_ = true;
};

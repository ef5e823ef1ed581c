#include "app/repositories/remote/http_data_source.h"

#include <varn/build_settings.h>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// The character set named by a Content-Type value ("application/json; charset=utf-8"), or an
// empty text when there is none.
QByteArray charsetOf(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset") continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// The reply body as text. A named but unknown character set is read as ISO-8859-1, like a body
// without one; bytes that are not valid in a known character set are a failure.
QString decodeBody(const QByteArray& body, const QByteArray& charset) {
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            QString text = decoder.decode(body);
            if (decoder.hasError())
                throw std::runtime_error("The reply is not valid " + charset.toStdString() +
                                         " text.");
            return text;
        }
    }
    return QString::fromLatin1(body);
}

// Errors of the connection itself (and of a proxy): there is no usable HTTP reply.
bool isConnectionFailure(QNetworkReply::NetworkError error) {
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

Response responseFromBody(const QByteArray& body, const QByteArray& contentType) {
    const QString text = decodeBody(body, charsetOf(contentType));
    return Response::fromJson(Json::parse(text.toStdString()));
}

}  // namespace

HttpDataSource::HttpDataSource(QString baseUrl, const QString& user, const QString& password,
                               std::chrono::milliseconds timeLimit)
    : baseUrl_(std::move(baseUrl)),
      authorization_("Basic " + (user + u':' + password).toUtf8().toBase64()),
      timeLimit_(timeLimit) {}

QString HttpDataSource::timeoutMessage() {
    return QString::fromUtf8("Serwer nie odpowiedział w zadanym czasie.");
}

QString HttpDataSource::defaultBaseUrl() {
    return QString::fromUtf8(varn::build::kServiceUrl);
}
QString HttpDataSource::defaultUser() {
    return QString::fromUtf8(varn::build::kServiceUser);
}
QString HttpDataSource::defaultPassword() {
    return QString::fromUtf8(varn::build::kServicePassword);
}

QCoro::Task<Response> HttpDataSource::query(QString path, QString body) const {
    // Everything the call needs is copied before the first wait, so that it does not depend on
    // this object afterwards.
    const QUrl url(baseUrl_ + path);
    const QByteArray authorization = authorization_;
    const std::chrono::milliseconds timeLimit = timeLimit_;

    Response result;
    try {
        // A manager of its own: its connection serves this call only and closes with it.
        QNetworkAccessManager manager;
        manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json; charset=utf-8"));
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("authorization", authorization);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

        // Destroyed before the manager (declared after it).
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body.toUtf8()));

        // The limit covers the whole exchange. The manager's own transfer time-out restarts on
        // every bit of progress, and an abort looks like any other cancellation, so the time-out
        // is kept here.
        bool timedOut = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, reply.get(), [&timedOut, raw = reply.get()] {
            timedOut = true;
            raw->abort();
        });
        timer.start(timeLimit);
        co_await reply.get();
        timer.stop();
        // This point is reached from inside the reply's finished signal (and, on a time-out, from
        // inside the timer's). Go back to the event loop first, so that nothing below, a thrown
        // error included, destroys the reply or the timer in the middle of its own signal.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));

        const QNetworkReply::NetworkError error = reply->error();
        const bool hasHttpStatus =
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (timedOut) {
            result = Response::error(timeoutMessage());
        } else if (isConnectionFailure(error) || error == QNetworkReply::ProtocolFailure ||
                   (error != QNetworkReply::NoError && !hasHttpStatus)) {
            // No usable HTTP reply: the connection failed or broke, or what came was not HTTP.
            result = Response::error(reply->errorString());
        } else {
            // An HTTP error status (401, 500, ...) still carries the service's envelope.
            result = responseFromBody(reply->readAll(), reply->rawHeader("Content-Type"));
        }
    } catch (const std::exception& failure) {
        result = Response::error(QString::fromUtf8(failure.what()));
    } catch (...) {
        result = Response::error(QStringLiteral("Unknown failure"));
    }
    co_return result;
}

// HttpDataSource: the transport of the schedule service. Every call posts one JSON envelope to
// one script under the service base URL and turns the answer into a Response.
//
// What a caller may rely on:
//  - query() never throws. Every failure comes back as a Response with status "ERROR", empty
//    token and payload, and a message: the Polish time-out text (timeoutMessage()) when the
//    whole exchange did not finish within the time limit; the network layer's own text when the
//    connection could not be made or broke; otherwise the text of what went wrong (a body that
//    is not JSON, not an object, without a text "Status", ...).
//  - The HTTP status code is not looked at: a 401 or 500 whose body is a valid envelope is read
//    like any other reply.
//  - Each call uses its own connection, opened for it and closed when it ends; calls may run at
//    the same time. The object may be destroyed while calls are under way; they keep what they
//    need.
//  - Redirects are not followed, so the Basic credential is never sent anywhere but to the
//    configured service. Certificates are verified with the system's trust store.
//  - Nothing of a call (credential, headers, payloads) is written to any log.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>

#include "app/models/response.h"

class HttpDataSource {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};

    // The service base URL ends with "/"; a call's path is appended to it. The user name and
    // password are those of the service's HTTP Basic authentication. The defaults are the
    // settings of the build.
    explicit HttpDataSource(QString baseUrl = defaultBaseUrl(), const QString& user = defaultUser(),
                            const QString& password = defaultPassword(),
                            std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    // POSTs `body` (UTF-8, "application/json; charset=utf-8") to base URL + `path` with the
    // headers "Accept: application/json" and "authorization: Basic ..."; waits at most the time
    // limit for status, headers and the complete body; reads the body in the character set that
    // the reply's content type names (ISO-8859-1 when it names none or one that is not known)
    // and builds the Response from the JSON object in it.
    QCoro::Task<Response> query(QString path, QString body) const;

    const QString& baseUrl() const { return baseUrl_; }
    std::chrono::milliseconds timeLimit() const { return timeLimit_; }

    // "Serwer nie odpowiedział w zadanym czasie."
    static QString timeoutMessage();

    static QString defaultBaseUrl();
    static QString defaultUser();
    static QString defaultPassword();

  private:
    QString baseUrl_;
    QByteArray authorization_;  // "Basic " + base64("user:password"), never logged
    std::chrono::milliseconds timeLimit_;
};

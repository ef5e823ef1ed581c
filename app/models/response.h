// Response: the envelope that the schedule service answers with, or that the transport builds
// itself for a failure. "Status" is "OK" for success; the transport's own failures carry
// "ERROR" with a message for the user and empty token and payload.
#pragma once

#include <QString>

#include "app/models/record_json.h"

struct Response {
    QString status;
    QString message;
    QString token;
    QString raw;

    // "Status" must be a JSON string; "Message", "Token" and "RAW" are taken when they are
    // strings and are the empty text when missing or null. Anything else (not an object, a
    // missing or non-text "Status", a member of another kind) throws RecordDecodeError whose
    // message names the member and what was wrong.
    static Response fromJson(const Json& object);

    // {"Status", "Message", "Token", "RAW"} in that order (the service's side).
    Json toJson() const;

    // A reply built by the client for a failure: "ERROR", the message, empty token and payload.
    static Response error(const QString& message) {
        return {QStringLiteral("ERROR"), message, {}, {}};
    }

    bool isOk() const { return status == QLatin1String("OK"); }

    bool operator==(const Response&) const = default;
};

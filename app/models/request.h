// Request: the envelope of every call to the schedule service. `token` is the per-message key,
// sent in clear; `raw` is the payload scrambled with that key (or a plain text for the few calls
// that send none). The JSON form is {"Token": ..., "RAW": ...}, members in that order.
#pragma once

#include <QString>

#include "app/models/record_json.h"

struct Request {
    QString token;
    QString raw;

    Json toJson() const;
    // The compact JSON text, non-ASCII characters as they are.
    QString toJsonString() const;

    // The service's side of the exchange: both members are required texts. Throws
    // RecordDecodeError naming the member otherwise.
    static Request fromJson(const Json& object);

    bool operator==(const Request&) const = default;
};

/*
 * Writes and reads the Request envelope: Token first, then RAW, and both are required texts.
 */
#include "app/models/request.h"

namespace {
constexpr const char* kKind = "Request";
}

Json Request::toJson() const {
    Json object = Json::object();
    object["Token"] = record_json::text(token);
    object["RAW"] = record_json::text(raw);
    return object;
}

QString Request::toJsonString() const {
    return QString::fromStdString(record_json::dump(toJson()));
}

Request Request::fromJson(const Json& object) {
    record_json::requireObject(object, kKind);
    // Token is read before RAW, so when both are bad the error names Token.
    return {record_json::readText(object, kKind, "Token"),
            record_json::readText(object, kKind, "RAW")};
}

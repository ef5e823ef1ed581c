/*
 * Reads and writes the Response envelope. Only Status is required on the way in, and all four
 * members are always written on the way out.
 */
#include "app/models/response.h"

namespace {
constexpr const char* kKind = "Response";

QString optionalText(const Json& object, const char* key) {
    return record_json::readOptionalText(object, kKind, key).value_or(QString());
}
}  // namespace

Response Response::fromJson(const Json& object) {
    record_json::requireObject(object, kKind);
    Response response;
    response.status = record_json::readText(object, kKind, "Status");
    // Missing, null and empty all become the same empty text here, so callers cannot tell an
    // absent member from an empty one.
    response.message = optionalText(object, "Message");
    response.token = optionalText(object, "Token");
    response.raw = optionalText(object, "RAW");
    return response;
}

Json Response::toJson() const {
    Json object = Json::object();
    object["Status"] = record_json::text(status);
    // Every member is written as a string, so one that was absent on input comes back as "".
    object["Message"] = record_json::text(message);
    object["Token"] = record_json::text(token);
    object["RAW"] = record_json::text(raw);
    return object;
}

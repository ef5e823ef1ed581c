/*
 * Implements the per-kind JSON writers and readers that recordToJson and recordFromJson call for
 * each field, and the checks that turn a malformed member into a RecordDecodeError. Each reader
 * looks its key up and rejects a value of the wrong kind with a message that names the record
 * kind, the key and a short dump of the value. Otherwise it returns the converted value. The
 * optional readers treat a missing or null member as absent and leave everything else to the
 * required reader.
 */
#include "app/models/record_json.h"

#include <limits>

#include "jux_common/extensions/date_time_extensions.h"

namespace record_json {
namespace {

// A short text of the offending value for an error message.
std::string shown(const Json& value) {
    std::string text = dump(value);
    // Messages keep at most 40 bytes of the dumped value and then add "...", so a 100-byte string
    // shows only its first 40 bytes.
    constexpr size_t kLimit = 40;
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text;
}

[[noreturn]] void fail(const char* kind, const char* key, const std::string& what) {
    throw RecordDecodeError(std::string(kind) + ": member \"" + key + "\" " + what);
}

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json wholeNumber(int64_t value) {
    return value;
}

Json optionalWholeNumber(const std::optional<int64_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json text(const QString& value) {
    return value.toStdString();
}

Json optionalText(const std::optional<QString>& value) {
    return value ? text(*value) : Json(nullptr);
}

Json flag(bool value) {
    // Flags go out as the numbers 1 and 0, not as JSON booleans, which matches the only value that
    // readFlag reads as true.
    return value ? 1 : 0;
}

Json dateTime(const DateTime& value) {
    return DateTimeExtensions::dateTimeFormat(value).toStdString();
}

void requireObject(const Json& value, const char* kind) {
    if (!value.is_object())
        throw RecordDecodeError(std::string(kind) + ": expected a JSON object, got " +
                                value.type_name() + " " + shown(value));
}

int64_t readWholeNumber(const Json& object, const char* kind, const char* key) {
    const Json* value = member(object, key);
    if (!value) fail(kind, key, "is missing");
    // nlohmann stores parsed non-negative integers as unsigned, so these are range-checked:
    // 9223372036854775807 passes, and 9223372036854775808 fails instead of wrapping.
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<int64_t>();
    if (value->is_number_unsigned()) {
        const uint64_t number = value->get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return static_cast<int64_t>(number);
        fail(kind, key, "is out of range: " + shown(*value));
    }
    // Floats such as 3.0, strings, booleans and null all end here as errors.
    fail(kind, key,
         std::string("must be a JSON integer, got ") + value->type_name() + " " + shown(*value));
}

std::optional<int64_t> readOptionalWholeNumber(const Json& object, const char* kind,
                                               const char* key) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    // readWholeNumber looks the member up again, so the error text comes from a single place.
    return readWholeNumber(object, kind, key);
}

QString readText(const Json& object, const char* kind, const char* key) {
    const Json* value = member(object, key);
    if (!value) fail(kind, key, "is missing");
    if (!value->is_string())
        fail(kind, key,
             std::string("must be a JSON string, got ") + value->type_name() + " " + shown(*value));
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<QString> readOptionalText(const Json& object, const char* kind, const char* key) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    return readText(object, kind, key);
}

bool readFlag(const Json& object, const char* kind, const char* key) {
    (void)kind;
    // readFlag never throws, which is why kind goes unused.
    const Json* value = member(object, key);
    // Only the number 1 means true; 0, null, a missing member, "1" and true all read as false.
    if (!value || !value->is_number()) return false;
    // A float counts only when it is exactly 1.0; 0.999 reads as false.
    if (value->is_number_float()) return value->get<double>() == 1.0;
    if (value->is_number_unsigned()) return value->get<uint64_t>() == 1;
    return value->get<int64_t>() == 1;
}

DateTime readDateTime(const Json& object, const char* kind, const char* key) {
    const Json* value = member(object, key);
    if (!value) fail(kind, key, "is missing");
    if (!value->is_string())
        fail(kind, key,
             std::string("must be a date-time text, got ") + value->type_name() + " " +
                 shown(*value));
    // DateTime::tryParse decides which texts are accepted, and any string it rejects fails with
    // the value shown.
    const auto parsed =
        DateTime::tryParse(QString::fromStdString(value->get_ref<const std::string&>()));
    if (!parsed) fail(kind, key, "is not a date-time: " + shown(*value));
    return *parsed;
}

}  // namespace record_json

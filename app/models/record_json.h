// The JSON form of every record kind, derived from its field description: members in table
// order, compactly written, non-ASCII characters as they are. Reading follows the service's
// rules: a flag is true exactly when its value is the number 1; whole numbers must be JSON
// integers; required texts must be present; date-times are ISO 8601 texts, local time when
// they carry no zone.
#pragma once

#include <nlohmann/json.hpp>

#include "app/models/record.h"

using Json = nlohmann::ordered_json;

namespace record_json {

Json wholeNumber(int64_t value);
Json optionalWholeNumber(const std::optional<int64_t>& value);
Json text(const QString& value);
Json optionalText(const std::optional<QString>& value);
Json flag(bool value);
Json dateTime(const DateTime& value);

// Readers of one member; `kind` and `key` name the place in the error message.
int64_t readWholeNumber(const Json& object, const char* kind, const char* key);
std::optional<int64_t> readOptionalWholeNumber(const Json& object, const char* kind,
                                               const char* key);
QString readText(const Json& object, const char* kind, const char* key);
std::optional<QString> readOptionalText(const Json& object, const char* kind, const char* key);
bool readFlag(const Json& object, const char* kind, const char* key);
DateTime readDateTime(const Json& object, const char* kind, const char* key);

void requireObject(const Json& value, const char* kind);

// The compact text of a JSON value, non-ASCII characters as they are; invalid UTF-8 is replaced.
std::string dump(const Json& value);

}  // namespace record_json

// R must offer `static const char* kindName()` and `static FieldDescriptions<R> fields()`.
template <class R>
Json recordToJson(const R& record) {
    Json object = Json::object();
    for (const auto& field : R::fields()) {
        if (!field.jsonKey) continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                const T& value = record.*member;
                if constexpr (std::is_same_v<T, int64_t>)
                    object[field.jsonKey] = record_json::wholeNumber(value);
                else if constexpr (std::is_same_v<T, std::optional<int64_t>>)
                    object[field.jsonKey] = record_json::optionalWholeNumber(value);
                else if constexpr (std::is_same_v<T, QString>)
                    object[field.jsonKey] = record_json::text(value);
                else if constexpr (std::is_same_v<T, std::optional<QString>>)
                    object[field.jsonKey] = record_json::optionalText(value);
                else if constexpr (std::is_same_v<T, bool>)
                    object[field.jsonKey] = record_json::flag(value);
                else
                    object[field.jsonKey] = record_json::dateTime(value);
            },
            field.member);
    }
    return object;
}

template <class R>
R recordFromJson(const Json& object) {
    const char* kind = R::kindName();
    record_json::requireObject(object, kind);
    R record{};
    for (const auto& field : R::fields()) {
        if (!field.jsonKey) continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                T& target = record.*member;
                if constexpr (std::is_same_v<T, int64_t>)
                    target = record_json::readWholeNumber(object, kind, field.jsonKey);
                else if constexpr (std::is_same_v<T, std::optional<int64_t>>)
                    target = record_json::readOptionalWholeNumber(object, kind, field.jsonKey);
                else if constexpr (std::is_same_v<T, QString>)
                    target = record_json::readText(object, kind, field.jsonKey);
                else if constexpr (std::is_same_v<T, std::optional<QString>>)
                    target = record_json::readOptionalText(object, kind, field.jsonKey);
                else if constexpr (std::is_same_v<T, bool>)
                    target = record_json::readFlag(object, kind, field.jsonKey);
                else
                    target = record_json::readDateTime(object, kind, field.jsonKey);
            },
            field.member);
    }
    return record;
}

// A JSON array of records, each decoded as above; the error names the element's position.
template <class R>
RecordList<R> recordsFromJson(const Json& array) {
    if (!array.is_array())
        throw RecordDecodeError(std::string("expected a JSON array of ") + R::kindName() +
                                " records, got " + array.type_name());
    RecordList<R> records;
    records.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        try {
            records.push_back(std::make_shared<const R>(recordFromJson<R>(array[i])));
        } catch (const RecordDecodeError& error) {
            throw RecordDecodeError("element " + std::to_string(i) + ": " + error.what());
        }
    }
    return records;
}

template <class R>
Json recordsToJson(const RecordList<R>& records) {
    Json array = Json::array();
    for (const auto& record : records) array.push_back(recordToJson(*record));
    return array;
}

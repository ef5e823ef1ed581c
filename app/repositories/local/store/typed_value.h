// The typed values of the store's data files: one type byte, then a body. The system writes only
// null, whole numbers, flags, texts, date-times and its own records; it reads every built-in kind
// so that a value it does not use can still be walked over and checked.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "app/repositories/local/store/byte_io.h"
#include "jux_common/classes/core/date_time.h"

class TypeRegistry;

namespace typed_value {

enum Type : uint8_t {
    kNull = 0,
    kInt = 1,
    kDouble = 2,
    kBool = 3,
    kString = 4,
    kByteList = 5,
    kIntList = 6,
    kDoubleList = 7,
    kBoolList = 8,
    kStringList = 9,
    kList = 10,
    kMap = 11,
    kReferenceList = 12,
    kDateTimeWithoutZone = 16,
    kBigInt = 17,
    kDateTime = 18,
};

// Type bytes from 32 on are records: the type id plus 32.
inline constexpr uint8_t kFirstRecordType = 32;

// Walks over one typed value, checking it whole (bounds, UTF-8, known or registered type bytes).
// `depth` guards against values nested without end.
void skip(ByteReader& in, const TypeRegistry& registry, int depth = 0);
void skipBody(uint8_t type, ByteReader& in, const TypeRegistry& registry, int depth);

// Bodies of the kinds that records use; each raises StoreError for a damaged body.
int64_t readIntBody(ByteReader& in);
bool readBoolBody(ByteReader& in);
QString readStringBody(ByteReader& in);
void checkStringBody(ByteReader& in);
DateTime readDateTimeBody(uint8_t type, ByteReader& in);
// Checks a date-time body as readDateTimeBody would, without building the value.
void checkDateTimeBody(uint8_t type, ByteReader& in);

void writeNull(ByteWriter& out);
// Whole numbers travel as doubles, exact up to 2^53 in magnitude; a larger one is refused
// rather than stored altered.
void writeInt(ByteWriter& out, int64_t value);
void writeBool(ByteWriter& out, bool value);
void writeString(ByteWriter& out, const QString& value);
// Date-times keep milliseconds and their UTC flag.
void writeDateTime(ByteWriter& out, const DateTime& value);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace typed_value

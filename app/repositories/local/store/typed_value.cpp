/*
 * Encodes and decodes the typed values in record bodies. Each value is a type byte followed by a
 * body whose shape that byte decides. Whole numbers go out as 8-byte doubles, texts as a 4-byte
 * length and UTF-8 bytes, and date-times as milliseconds plus, for the zoned form, a UTC byte.
 * skipBody walks any value, including lists, maps and nested records through the registry,
 * checking texts and depth as it goes. The read, check and write functions cover the field types
 * the record adapters use.
 */
#include "app/repositories/local/store/typed_value.h"

#include <cmath>

#include "app/repositories/local/store/type_registry.h"

namespace typed_value {
namespace {

constexpr int kMaxDepth = 64;
// 2^53 is the bound up to which every whole number has an exact double. writeInt refuses anything
// beyond it.
constexpr int64_t kMaxExactInteger = int64_t{1} << 53;

std::string_view stringBytes(ByteReader& in) {
    const uint32_t count = in.u32();
    const std::string_view bytes = in.bytes(count);
    // Every text that is read, checked or skipped passes through here, so bad UTF-8 raises
    // StoreError in all three cases.
    if (!isValidUtf8(bytes)) throw StoreError("malformed UTF-8 in a text");
    return bytes;
}

// A key is kind 0 with a 4-byte number, or kind 1 with a length byte and that many bytes.
void skipKey(ByteReader& in) {
    const uint8_t kind = in.u8();
    if (kind == 0)
        in.skip(4);
    else if (kind == 1)
        in.skip(in.u8());
    else
        throw StoreError("unknown key kind " + std::to_string(kind));
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Fast path over plain ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            uint64_t chunk;
            std::memcpy(&chunk, s + i, 8);
            // A chunk with any top bit set drops out to the byte-by-byte checks below.
            if (chunk & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t minimum;
        uint32_t cp;
        // The lead bytes 110xxxxx, 1110xxxx and 11110xxx start 2-, 3- and 4-byte sequences. Any
        // other byte at 0x80 or above is rejected, which covers a stray continuation byte and 0xF8
        // upward.
        if ((c & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // This refuses overlong forms, code points past U+10FFFF, and surrogates. For example, C0
        // 80 decodes to 0, below the two-byte minimum of 0x80, and fails.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void skip(ByteReader& in, const TypeRegistry& registry, int depth) {
    skipBody(in.u8(), in, registry, depth);
}

void skipBody(uint8_t type, ByteReader& in, const TypeRegistry& registry, int depth) {
    // Depth rises by one for each list, map or nested record, so deep nesting raises StoreError
    // instead of recursing without bound.
    if (depth > kMaxDepth) throw StoreError("values nested too deeply");
    switch (type) {
        case kNull:
            return;
        case kInt:
        case kDouble:
        case kDateTimeWithoutZone:
            in.skip(8);
            return;
        case kBool:
            in.skip(1);
            return;
        case kString:
            stringBytes(in);
            return;
        case kByteList:
        case kBoolList:
            in.skip(in.u32());
            return;
        case kIntList:
        case kDoubleList: {
            const uint32_t count = in.u32();
            // Widening to size_t before multiplying keeps a count of up to 2^32 - 1 from
            // overflowing the byte count.
            in.skip(static_cast<size_t>(count) * 8);
            return;
        }
        case kStringList: {
            const uint32_t count = in.u32();
            for (uint32_t i = 0; i < count; ++i) stringBytes(in);
            return;
        }
        case kList: {
            const uint32_t count = in.u32();
            for (uint32_t i = 0; i < count; ++i) skip(in, registry, depth + 1);
            return;
        }
        case kMap: {
            const uint32_t count = in.u32();
            for (uint32_t i = 0; i < count; ++i) {
                skip(in, registry, depth + 1);
                skip(in, registry, depth + 1);
            }
            return;
        }
        case kReferenceList: {
            const uint32_t count = in.u32();
            in.skip(in.u8());
            for (uint32_t i = 0; i < count; ++i) skipKey(in);
            return;
        }
        case kBigInt: {
            const std::string_view digits = in.bytes(in.u8());
            if (!isValidUtf8(digits)) throw StoreError("malformed large whole number");
            return;
        }
        case kDateTime:
            in.skip(9);
            return;
        default:
            break;
    }
    // Any type byte not handled above must be a registered record kind. Its adapter then checks
    // the body one level deeper.
    const RecordAdapter* adapter = registry.adapterForTypeByte(type);
    if (!adapter) throw StoreError("unknown type byte " + std::to_string(type));
    adapter->checkBody(in, registry, depth + 1);
}

int64_t readIntBody(ByteReader& in) {
    const double value = in.f64();
    // Truncated toward zero, as the format says; exact up to 2^53, and refused only where no
    // 64-bit whole number is near.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw StoreError("whole number out of range");
    // Every finite value below 9.2e18 in magnitude fits int64_t, whose limit is about 9.22e18, so
    // this cast is defined. For example, 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int64_t>(value);
}

bool readBoolBody(ByteReader& in) {
    // Any nonzero byte reads as true.
    return in.u8() != 0;
}

QString readStringBody(ByteReader& in) {
    const std::string_view bytes = stringBytes(in);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void checkStringBody(ByteReader& in) {
    stringBytes(in);
}

namespace {

double dateTimeMilliseconds(ByteReader& in) {
    const double milliseconds = in.f64();
    // The range is checked before readDateTimeBody casts the value, so the conversion to int64_t
    // is defined and stays within DateTime's limits.
    if (!std::isfinite(milliseconds) ||
        milliseconds < static_cast<double>(DateTime::kMinMilliseconds) ||
        milliseconds > static_cast<double>(DateTime::kMaxMilliseconds))
        throw StoreError("date-time out of range");
    return milliseconds;
}

}  // namespace

DateTime readDateTimeBody(uint8_t type, ByteReader& in) {
    const double milliseconds = dateTimeMilliseconds(in);
    // Only the zoned form carries a UTC byte. The zoneless form is read as not UTC and takes 8
    // bytes, as skipBody also assumes.
    const bool isUtc = type == kDateTime ? in.u8() != 0 : false;
    return DateTime::fromMillisecondsSinceEpoch(static_cast<int64_t>(milliseconds), isUtc);
}

void checkDateTimeBody(uint8_t type, ByteReader& in) {
    dateTimeMilliseconds(in);
    if (type == kDateTime) in.skip(1);
}

void writeNull(ByteWriter& out) {
    out.u8(kNull);
}

void writeInt(ByteWriter& out, int64_t value) {
    // For example, 2^53 + 1 would become 2^53 as a double and read back wrong, so it is refused
    // before any byte is written.
    if (value > kMaxExactInteger || value < -kMaxExactInteger)
        throw StoreError("whole number " + std::to_string(value) +
                         " is too large to be stored exactly");
    out.u8(kInt);
    out.f64(static_cast<double>(value));
}

void writeBool(ByteWriter& out, bool value) {
    out.u8(kBool);
    out.u8(value ? 1 : 0);
}

void writeString(ByteWriter& out, const QString& value) {
    // UTF-16 to UTF-8 straight into the frame; a lone surrogate becomes U+FFFD, as Qt does.
    out.u8(kString);
    // The byte length is not known until the text is converted, so a zero is written here and
    // patched at the end.
    const size_t lengthAt = out.size();
    out.u32(0);
    const char16_t* units = reinterpret_cast<const char16_t*>(value.utf16());
    const qsizetype count = value.size();
    // Three bytes per UTF-16 unit is the most any unit needs. A unit in the Basic Multilingual
    // Plane takes at most three, and a surrogate pair takes four bytes for two units.
    char* const start = out.reserve(static_cast<size_t>(count) * 3);
    auto* p = reinterpret_cast<unsigned char*>(start);
    for (qsizetype i = 0; i < count; ++i) {
        uint32_t cp = units[i];
        if (cp < 0x80) {
            *p++ = static_cast<unsigned char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A high surrogate followed by a low one combines into one code point. For example,
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
                cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
            else
                cp = 0xFFFD;
        }
        if (cp < 0x800) {
            *p++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *p++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *p++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            // Two code units became four bytes: within the three per unit reserved.
            *p++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *p++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
    // The number of bytes actually produced, which becomes the length patched into the
    // placeholder.
    const size_t length = static_cast<size_t>(reinterpret_cast<char*>(p) - start);
    out.finish(reinterpret_cast<char*>(p));
    out.patchU32(lengthAt, static_cast<uint32_t>(length));
}

void writeDateTime(ByteWriter& out, const DateTime& value) {
    out.u8(kDateTime);
    // Milliseconds go out as a double, matching dateTimeMilliseconds on the read side.
    out.f64(static_cast<double>(value.millisecondsSinceEpoch()));
    out.u8(value.isUtc() ? 1 : 0);
}

}  // namespace typed_value

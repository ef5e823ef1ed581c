/*
 * Reads and writes the frames of a data file. A frame holds a 4-byte length, a key-kind byte, a
 * 4-byte key, an optional typed record value, and a 4-byte CRC-32 of everything before it; the
 * length counts all of these. scanFrames walks the frames from the start and stops at the first
 * one that is cut short or fails its checksum, reporting where intact data ends. writeFrame
 * appends a frame in the same layout.
 */
#include "app/repositories/local/store/frame_reader.h"

#include <zlib.h>

#include "app/repositories/local/store/byte_io.h"
#include "app/repositories/local/store/store_error.h"

uint32_t crc32Of(const char* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib's crc32 takes a uInt length, so large buffers are fed in pieces of at most 2^30
        // bytes. The running value carries over from piece to piece.
        const uInt chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

FrameScan scanFrames(std::string_view contents, const std::string& path,
                     const TypeRegistry& registry, const RecordAdapter& adapter,
                     const std::function<void(uint32_t, uint32_t, uint32_t, uint32_t)>& onFrame) {
    FrameScan scan;
    const size_t size = contents.size();
    size_t offset = 0;
    while (size - offset >= 4) {
        uint32_t length;
        std::memcpy(&length, contents.data() + offset, 4);
        // 8 bytes is the length field plus the checksum alone. A length beyond the bytes left
        // marks a frame cut short, which ends the scan as damage rather than raising an error.
        if (length < 8 || length > size - offset) break;
        uint32_t stored;
        std::memcpy(&stored, contents.data() + offset + length - 4, 4);
        if (stored != crc32Of(contents.data() + offset, length - 4)) break;

        try {
            ByteReader in(contents.data() + offset + 4, length - 8);
            const uint8_t keyKind = in.u8();
            if (keyKind == 1) throw StoreError("text keys are not used by this store");
            if (keyKind != 0) throw StoreError("unknown key kind " + std::to_string(keyKind));
            const uint32_t key = in.u32();
            uint32_t valueOffset = 0;
            // A frame with nothing after its key is a deletion and is reported with valueOffset 0.
            // A real value can never start at offset 0, because a length and a key always precede
            // it.
            if (!in.atEnd()) {
                valueOffset = static_cast<uint32_t>(offset + 4 + in.position());
                const uint8_t type = in.u8();
                if (type != adapter.typeByte())
                    throw StoreError(std::string("value of type byte ") + std::to_string(type) +
                                     " where a " + adapter.kindName() + " record was expected");
                adapter.checkBody(in, registry, 0);
                if (!in.atEnd())
                    throw StoreError(std::to_string(in.remaining()) +
                                     " stray bytes after the value");
            }
            // This is called only after the whole frame has decoded, so onFrame never sees a
            // record that failed its checks.
            onFrame(static_cast<uint32_t>(offset), length, key, valueOffset);
        } catch (const StoreError& error) {
            throw StoreError(path + ": frame at byte " + std::to_string(offset) +
                             " cannot be decoded: " + error.what());
        }
        offset += length;
    }
    scan.validLength = offset;
    // For example, a 100-byte file whose intact frames end at byte 90 gives validLength 90 and
    // damaged true.
    scan.damaged = offset != size;
    return scan;
}

void writeFrame(std::string& out, uint32_t key, const RecordAdapter& adapter, const void* record) {
    const size_t start = out.size();
    ByteWriter writer(out);
    writer.u32(0);  // the length, patched below
    writer.u8(0);
    writer.u32(key);
    if (record) {
        writer.u8(adapter.typeByte());
        adapter.writeBody(writer, record);
    }
    // The +4 counts the checksum that is not yet appended. This matches scanFrames, which reads
    // the checksum at offset + length - 4.
    const size_t length = out.size() - start + 4;
    if (length > UINT32_MAX) throw StoreError("record too large for one frame");
    writer.patchU32(start, static_cast<uint32_t>(length));
    writer.u32(crc32Of(out.data() + start, out.size() - start));
}

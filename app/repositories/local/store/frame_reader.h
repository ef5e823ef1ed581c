// Walking the frames of a data file: shared by the store's opening and the support tool, which
// reads a copy of a file without taking its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/repositories/local/store/type_registry.h"

struct FrameScan {
    // Where the intact frames end: the length the file is truncated to when it is damaged.
    uint64_t validLength = 0;
    bool damaged = false;
};

// Calls `onFrame(offset, length, key, valueOffset)` for each intact frame in file order;
// valueOffset is 0 for a deletion frame. Stops at the first frame that is cut short or fails its
// checksum. A frame that passes its checksum but cannot be decoded (a text key, a value that is
// not a record of `adapter`'s kind, a damaged body) raises StoreError naming `path` and the
// frame's byte offset.
FrameScan scanFrames(std::string_view contents, const std::string& path,
                     const TypeRegistry& registry, const RecordAdapter& adapter,
                     const std::function<void(uint32_t offset, uint32_t length, uint32_t key,
                                              uint32_t valueOffset)>& onFrame);

// Appends one frame holding `record` (or a deletion frame when record is null) under `key`.
void writeFrame(std::string& out, uint32_t key, const RecordAdapter& adapter, const void* record);

uint32_t crc32Of(const char* data, size_t size);

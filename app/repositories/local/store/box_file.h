// BoxFile: one box of the record store, an append-only log of CRC-checked frames in one data
// file, with the whole index kept in memory.
//
// Frame: u32 length L (the whole frame), key (00 + u32, or 01 + u8 n + n bytes of text), then a
// typed value (absent in a deletion frame), then the CRC-32 of bytes 0 to L-5. All numbers are
// little-endian. The newest frame for a key wins.
//
// What a caller may rely on:
// - Opening repairs a torn or damaged end silently: the file is truncated at the first frame that
//   is cut short or fails its checksum, and the box opens with the records before it. A frame that
//   passes its checksum but cannot be decoded makes opening fail with StoreError naming the file
//   and the byte offset.
// - A save of several records is one write. The in-memory index changes first, so reads see the
//   new values at once; when the write fails the index is put back and the file is left at its
//   old length.
// - A compaction writes the live frames to the compaction file, flushes it to disk, renames it over
//   the data file and flushes the folder, so a crash at any moment leaves the old file or the new
//   one whole. Opening settles a compaction interrupted before or after the rename.
// - While open, the box holds an exclusive lock on its lock file; a second process cannot open it.
// - Records read from the file are decoded when first read; the frames were fully checked when
//   the box opened. Everything runs on the calling thread, one operation at a time.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/repositories/local/store/platform_file.h"
#include "app/repositories/local/store/type_registry.h"

class BoxFile {
  public:
    using Value = std::shared_ptr<const void>;

    // The data file is <folder>/<lower-case name><kDataExtension>.
    static constexpr const char* kDataExtension = ".hive";

    BoxFile(std::string folder, std::string name, const TypeRegistry& registry,
            const RecordAdapter& adapter);
    ~BoxFile();
    BoxFile(const BoxFile&) = delete;
    BoxFile& operator=(const BoxFile&) = delete;

    void open();
    bool isOpen() const { return open_; }
    const std::string& name() const { return name_; }
    const std::string& dataPath() const { return dataPath_; }

    // Reads, answered from memory.
    size_t size() const { return index_.size(); }
    bool contains(uint32_t key) const { return index_.count(key) != 0; }
    Value get(uint32_t key) const;
    // Every live value in ascending key order.
    std::vector<std::pair<uint32_t, Value>> values() const;
    // Calls f(key, value) for every live value in ascending key order, without building a list.
    template <class F>
    void forEach(F&& f) const {
        requireOpen();
        for (const auto& [key, entry] : index_) f(key, decode(entry, key));
    }

    // Saves the pairs in one write; see the header comment for failures. A record already bound
    // to another box or key is refused before anything changes.
    void put(std::span<const std::pair<uint32_t, Value>> pairs);
    void compact();
    void clear();
    void close();
    void deleteFromDisk();

    size_t deadFrames() const { return dead_; }
    uint64_t fileLength() const { return appendPosition_; }

  private:
    struct Entry {
        uint32_t offset = 0;
        uint32_t length = 0;
        mutable Value value;  // decoded on first read when loaded from the file
    };

    void requireOpen() const;
    void reopenDataOrClose();
    void readFrames();
    Value decode(const Entry& entry, uint32_t key) const;
    void bind(const Value& value, uint32_t key) const;
    bool shouldCompact() const;

    std::string folder_;
    std::string name_;
    std::string dataPath_;
    std::string lockPath_;
    std::string compactionPath_;
    const TypeRegistry& registry_;
    const RecordAdapter& adapter_;

    bool open_ = false;
    platform_file::Handle data_{};
    platform_file::Handle lock_{};
    uint64_t appendPosition_ = 0;
    // The bytes of the file as read at opening (or written by the last compaction), for the
    // records not decoded yet; frames saved since have their records in the index already.
    std::string contents_;
    std::map<uint32_t, Entry> index_;
    size_t dead_ = 0;

    // Kept between saves so that a save allocates nothing in the common case.
    std::string writeBuffer_;
    std::vector<size_t> frameStarts_;
    std::vector<std::pair<uint32_t, std::optional<Entry>>> previous_;
    std::vector<std::map<uint32_t, Entry>::iterator> touched_;
};

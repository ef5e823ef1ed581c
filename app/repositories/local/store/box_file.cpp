#include "app/repositories/local/store/box_file.h"

#include <algorithm>
#include <cctype>

#include "app/repositories/local/store/byte_io.h"
#include "app/repositories/local/store/frame_reader.h"
#include "app/repositories/local/store/store_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBox, "varn.store.box")

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

constexpr size_t kCompactionChunk = 64000;
constexpr size_t kDeadFramesBeforeCompaction = 60;
constexpr double kDeadRatioBeforeCompaction = 0.15;

std::string normalisedFolder(std::string folder) {
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == kSeparator))
        folder.pop_back();
    return folder;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Grows the save buffer the way the format's writer does: from 4096 bytes to the next power of
// two of at least twice the size needed.
void reserveFor(std::string& buffer, size_t needed) {
    if (buffer.capacity() >= needed) return;
    size_t capacity = 4096;
    while (capacity < needed * 2) capacity *= 2;
    buffer.reserve(capacity);
}

}  // namespace

BoxFile::BoxFile(std::string folder, std::string name, const TypeRegistry& registry,
                 const RecordAdapter& adapter)
    : folder_(normalisedFolder(std::move(folder))),
      name_(lowerCase(std::move(name))),
      registry_(registry),
      adapter_(adapter) {
    const std::string base = folder_ + kSeparator + name_;
    dataPath_ = base + kDataExtension;
    lockPath_ = base + ".lock";
    compactionPath_ = dataPath_ + "c";
}

BoxFile::~BoxFile() {
    try {
        close();
    } catch (...) {
        // Closing only releases handles; nothing can be done about a failure at this point.
    }
}

void BoxFile::requireOpen() const {
    if (!open_) throw StoreError("box " + name_ + " is not open");
}

void BoxFile::open() {
    if (open_) return;
    platform_file::createFolders(folder_);

    // Settle what an interrupted compaction may have left.
    if (platform_file::exists(dataPath_)) {
        platform_file::remove(compactionPath_);
    } else if (platform_file::exists(compactionPath_)) {
        platform_file::rename(compactionPath_, dataPath_);
    }

    data_ = platform_file::openReadWrite(dataPath_, true);
    try {
        lock_ = platform_file::openReadWrite(lockPath_, true);
    } catch (...) {
        platform_file::close(data_);
        throw;
    }
    if (!platform_file::tryLock(lock_)) {
        platform_file::close(lock_);
        platform_file::close(data_);
        throw StoreError("box " + name_ + " is in use by another process (" + lockPath_ + ")");
    }
    try {
        platform_file::truncate(lock_, 0, lockPath_);
        contents_ = platform_file::readAll(data_, dataPath_);
        readFrames();
    } catch (...) {
        platform_file::close(lock_);
        platform_file::close(data_);
        platform_file::remove(lockPath_);
        index_.clear();
        contents_.clear();
        throw;
    }
    open_ = true;
}

void BoxFile::readFrames() {
    index_.clear();
    dead_ = 0;
    const FrameScan scan =
        scanFrames(contents_, dataPath_, registry_, adapter_,
                   [this](uint32_t offset, uint32_t length, uint32_t key, uint32_t valueOffset) {
                       if (valueOffset == 0) {
                           if (index_.erase(key)) ++dead_;
                           return;
                       }
                       // Keys usually come in ascending order: append without a search.
                       if (index_.empty() || index_.rbegin()->first < key) {
                           index_.emplace_hint(index_.end(), key, Entry{offset, length, nullptr});
                           return;
                       }
                       auto [it, inserted] = index_.try_emplace(key);
                       if (!inserted) ++dead_;
                       it->second = Entry{offset, length, nullptr};
                   });
    // Nothing after the first damaged frame can be trusted: cut the file there.
    if (scan.damaged) {
        platform_file::truncate(data_, scan.validLength, dataPath_);
        contents_.resize(scan.validLength);
    }
    appendPosition_ = scan.validLength;
}

BoxFile::Value BoxFile::decode(const Entry& entry, uint32_t key) const {
    if (!entry.value) {
        // Length, key kind, key and the type byte precede the body.
        ByteReader in(contents_.data() + entry.offset + 10, entry.length - 14);
        entry.value = adapter_.readBody(in, registry_);
        bind(entry.value, key);
    }
    return entry.value;
}

void BoxFile::bind(const Value& value, uint32_t key) const {
    StoreBinding& binding = adapter_.bindingOf(value.get());
    binding.box = this;
    binding.key = key;
}

BoxFile::Value BoxFile::get(uint32_t key) const {
    requireOpen();
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : decode(it->second, key);
}

std::vector<std::pair<uint32_t, BoxFile::Value>> BoxFile::values() const {
    requireOpen();
    std::vector<std::pair<uint32_t, Value>> result;
    result.reserve(index_.size());
    for (const auto& [key, entry] : index_) result.emplace_back(key, decode(entry, key));
    return result;
}

void BoxFile::put(std::span<const std::pair<uint32_t, Value>> pairs) {
    requireOpen();
    for (const auto& [key, value] : pairs) {
        if (!value) throw StoreError("box " + name_ + ": cannot save an absent record");
        const StoreBinding& binding = adapter_.bindingOf(value.get());
        if (binding.isBound() && (binding.box != this || binding.key != key))
            throw StoreError("box " + name_ + ": the record is already stored under key " +
                             std::to_string(binding.key) +
                             (binding.box != this ? " of another box" : ""));
    }

    // 1. The index first, so that reads see the new values; remember what to put back.
    std::vector<std::pair<uint32_t, std::optional<Entry>>>& previous = previous_;
    previous.clear();
    touched_.clear();
    for (const auto& [key, value] : pairs) {
        auto [it, inserted] = index_.try_emplace(key);
        touched_.push_back(it);
        if (inserted) {
            previous.emplace_back(key, std::nullopt);
        } else {
            previous.emplace_back(key, it->second);
            ++dead_;
        }
        // The index keeps what a read of the file would give: the stored fields only.
        it->second = Entry{0, 0, adapter_.storedForm(value)};
    }
    auto undo = [&] {
        for (auto it = previous.rbegin(); it != previous.rend(); ++it) {
            if (it->second)
                index_[it->first] = *it->second;
            else
                index_.erase(it->first);
        }
    };

    // 2. One buffer, one write.
    std::string& buffer = writeBuffer_;
    std::vector<size_t>& frameStarts = frameStarts_;
    buffer.clear();
    frameStarts.clear();
    try {
        reserveFor(buffer, 64 * pairs.size());
        for (const auto& [key, value] : pairs) {
            frameStarts.push_back(buffer.size());
            writeFrame(buffer, key, adapter_, value.get());
        }
        platform_file::writeAt(data_, appendPosition_, buffer.data(), buffer.size(), dataPath_);
    } catch (...) {
        // 3. Leave the file as long as it was and the index as it was.
        try {
            platform_file::truncate(data_, appendPosition_, dataPath_);
        } catch (const StoreError&) {
            // The next successful write starts at the old end again and overwrites any tail.
        }
        undo();
        throw;
    }

    // 4. The frames' places in the file.
    for (size_t i = 0; i < pairs.size(); ++i) {
        const size_t end = i + 1 < pairs.size() ? frameStarts[i + 1] : buffer.size();
        Entry& entry = touched_[i]->second;
        // A key saved twice in one batch: its later frame, assigned last, wins.
        entry.offset = static_cast<uint32_t>(appendPosition_ + frameStarts[i]);
        entry.length = static_cast<uint32_t>(end - frameStarts[i]);
        bind(pairs[i].second, pairs[i].first);
        bind(entry.value, pairs[i].first);
    }
    appendPosition_ += buffer.size();
    // Keep a few big buffers from living on after one large save.
    if (buffer.capacity() > (1u << 20)) std::string().swap(buffer);

    // 5. Rewrite the file once dead frames have piled up. The save itself is done by now: a
    // compaction that fails leaves the file as it was and is tried again after a later save.
    if (shouldCompact()) {
        try {
            compact();
        } catch (const StoreError& error) {
            qCWarning(lcBox) << "compaction failed:" << error.what();
        }
    }
}

bool BoxFile::shouldCompact() const {
    if (dead_ <= kDeadFramesBeforeCompaction) return false;
    return index_.empty() || static_cast<double>(dead_) / static_cast<double>(index_.size()) >
                                 kDeadRatioBeforeCompaction;
}

void BoxFile::compact() {
    requireOpen();
    if (dead_ == 0) return;

    std::vector<std::pair<uint32_t, Entry*>> live;
    live.reserve(index_.size());
    for (auto& [key, entry] : index_) live.emplace_back(key, &entry);
    std::sort(live.begin(), live.end(),
              [](const auto& a, const auto& b) { return a.second->offset < b.second->offset; });

    const std::string file = platform_file::readAll(data_, dataPath_);
    std::string compacted;
    compacted.reserve(file.size());
    platform_file::Handle out = platform_file::openReadWrite(compactionPath_, true);
    try {
        platform_file::truncate(out, 0, compactionPath_);
        size_t written = 0;
        for (const auto& [key, entry] : live) {
            if (static_cast<uint64_t>(entry->offset) + entry->length > file.size())
                throw StoreError(dataPath_ + ": the frame of key " + std::to_string(key) +
                                 " at byte " + std::to_string(entry->offset) +
                                 " is no longer in the file");
            compacted.append(file, entry->offset, entry->length);
            if (compacted.size() - written >= kCompactionChunk) {
                platform_file::writeAt(out, written, compacted.data() + written,
                                       compacted.size() - written, compactionPath_);
                written = compacted.size();
            }
        }
        platform_file::writeAt(out, written, compacted.data() + written, compacted.size() - written,
                               compactionPath_);
        // The new file must be whole on disk before it replaces the old one.
        platform_file::flush(out, compactionPath_);
    } catch (...) {
        platform_file::close(out);
        platform_file::remove(compactionPath_);
        throw;
    }
    platform_file::close(out);

    platform_file::close(data_);
    try {
        platform_file::rename(compactionPath_, dataPath_);
    } catch (...) {
        reopenDataOrClose();
        throw;
    }
    reopenDataOrClose();

    // From here on the box describes the new file, whatever happens to the folder flush.
    uint32_t offset = 0;
    for (const auto& [key, entry] : live) {
        entry->offset = offset;
        offset += entry->length;
    }
    contents_ = std::move(compacted);
    appendPosition_ = contents_.size();
    dead_ = 0;

    // Flushing the folder makes the rename itself durable. Either file is whole whatever
    // happens, so a failure here costs at most the compaction, never a record: it is reported
    // and the box goes on.
    try {
        platform_file::flushFolder(folder_);
    } catch (const StoreError& error) {
        qCWarning(lcBox) << error.what();
    }
}

void BoxFile::reopenDataOrClose() {
    try {
        data_ = platform_file::openReadWrite(dataPath_, true);
    } catch (...) {
        // Without its data file the box cannot serve anything: close it rather than keep a
        // handle that no longer names a file.
        open_ = false;
        platform_file::close(lock_);
        platform_file::remove(lockPath_);
        index_.clear();
        contents_.clear();
        throw;
    }
}

void BoxFile::clear() {
    requireOpen();
    platform_file::truncate(data_, 0, dataPath_);
    appendPosition_ = 0;
    contents_.clear();
    index_.clear();
    dead_ = 0;
}

void BoxFile::close() {
    if (!open_) return;
    open_ = false;
    platform_file::close(data_);
    platform_file::close(lock_);
    platform_file::remove(lockPath_);
    index_.clear();
    contents_.clear();
    contents_.shrink_to_fit();
    dead_ = 0;
}

void BoxFile::deleteFromDisk() {
    close();
    platform_file::remove(dataPath_);
    platform_file::remove(compactionPath_);
}

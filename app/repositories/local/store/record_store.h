// RecordStore: the folder of boxes and the record kinds registered with it. Boxes are opened by
// kind; each kind's box name and type id come from its stored form (models/<record>.g.h).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/repositories/local/store/box_file.h"
#include "app/repositories/local/store/store_error.h"
#include "app/repositories/local/store/type_registry.h"

// A typed view of one open box.
template <class R>
class Box {
  public:
    explicit Box(BoxFile& file) : file_(file) {}

    BoxFile& file() { return file_; }

    RecordPtr<R> get(uint32_t key) const {
        return std::static_pointer_cast<const R>(file_.get(key));
    }
    // Every record in ascending key order.
    RecordList<R> values() const { return collect(false); }
    // Every record not marked deleted, in ascending key order.
    RecordList<R> liveValues() const { return collect(true); }
    void put(uint32_t key, RecordPtr<R> record) {
        const std::pair<uint32_t, BoxFile::Value> pair{key, std::move(record)};
        file_.put({&pair, 1});
    }
    // Saves the records under their ids, in one write.
    void putAll(const RecordList<R>& records) {
        std::vector<std::pair<uint32_t, BoxFile::Value>> pairs;
        pairs.reserve(records.size());
        for (const auto& record : records) pairs.emplace_back(keyOf(record->id), record);
        file_.put(pairs);
    }

    // Record ids are the keys of the store, unsigned 32-bit numbers; any other id is refused
    // rather than cut down to another key.
    static uint32_t keyOf(int64_t id) {
        if (id < 0 || id > static_cast<int64_t>(UINT32_MAX))
            throw StoreError(std::string(R::kindName()) + " id " + std::to_string(id) +
                             " does not fit a store key (0 to 4294967295)");
        return static_cast<uint32_t>(id);
    }

  private:
    RecordList<R> collect(bool skipDeleted) const {
        RecordList<R> records;
        records.reserve(file_.size());
        file_.forEach([&](uint32_t, const BoxFile::Value& value) {
            const auto* record = static_cast<const R*>(value.get());
            if constexpr (requires { record->deleted; })
                if (skipDeleted && record->deleted) return;
            records.emplace_back(value, record);  // shares ownership with the index's pointer
        });
        return records;
    }

    BoxFile& file_;
};

class RecordStore {
  public:
    explicit RecordStore(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }
    TypeRegistry& registry() { return registry_; }

    // Opens the kind's box (or returns it when it is open already).
    template <class R>
    Box<R> openBox() {
        const RecordAdapter* adapter = registry_.adapterFor<R>();
        if (!adapter)
            throw StoreError(std::string("record kind ") + R::kindName() + " is not registered");
        const std::string name = StoredForm<R>::kBoxName;
        auto& file = files_[name];
        if (!file) file = std::make_unique<BoxFile>(folder_, name, registry_, *adapter);
        file->open();
        return Box<R>(*file);
    }

    // The kind's box, which must be open.
    template <class R>
    Box<R> box() {
        const auto it = files_.find(StoredForm<R>::kBoxName);
        if (it == files_.end() || !it->second->isOpen())
            throw StoreError(std::string("box ") + StoredForm<R>::kBoxName + " is not open");
        return Box<R>(*it->second);
    }

    // Every box that is open now, for deleting them when the start fails.
    std::vector<BoxFile*> openBoxes() {
        std::vector<BoxFile*> boxes;
        for (auto& [name, file] : files_)
            if (file->isOpen()) boxes.push_back(file.get());
        return boxes;
    }
    void closeAll() {
        for (auto& [name, file] : files_) file->close();
    }

  private:
    std::string folder_;
    TypeRegistry registry_;
    std::map<std::string, std::unique_ptr<BoxFile>> files_;
};

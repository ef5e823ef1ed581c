// A record store in a fresh temporary folder with the nine kinds registered, and helpers to look
// at and damage its files.
#pragma once

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>

#include "app/models/bag.g.h"
#include "app/models/fraction.g.h"
#include "app/models/location.g.h"
#include "app/models/location_bag_term.g.h"
#include "app/models/settings.g.h"
#include "app/models/term.g.h"
#include "app/repositories/local/record_kinds.h"
#include "app/repositories/local/store/frame_reader.h"
#include "app/repositories/local/store/record_store.h"
#include "jux_common/extensions/date_time_extensions.h"

class StoreFixture {
  public:
    StoreFixture() { reopenStore(); }

    std::string folder() const { return dir_.path().toStdString(); }
    std::string pathOf(const char* box) const { return folder() + "/" + box + ".hive"; }

    // A new store object over the same folder, as after a restart of the program.
    RecordStore& reopenStore() {
        if (store_) store_->closeAll();
        store_ = std::make_unique<RecordStore>(folder());
        registerRecordKinds(store_->registry());
        return *store_;
    }
    RecordStore& store() { return *store_; }

    static RecordPtr<Bag> bag(int64_t id, int64_t order = 1, const char* name = "Papier") {
        return std::make_shared<const Bag>(Bag{.id = id,
                                               .name = QString::fromUtf8(name),
                                               .description = "niebieski",
                                               .color = "#0000FF",
                                               .order = order,
                                               .timestamp = DateTime::local(2024, 1, 2, 3, 4, 5)});
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // One frame with a correct checksum around the given key-and-value bytes.
    static std::string frameAround(const std::string& keyAndValue) {
        std::string frame(4, '\0');
        const uint32_t length = static_cast<uint32_t>(keyAndValue.size() + 8);
        std::memcpy(frame.data(), &length, 4);
        frame += keyAndValue;
        const uint32_t crc = crc32Of(frame.data(), frame.size());
        frame.append(reinterpret_cast<const char*>(&crc), 4);
        return frame;
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<RecordStore> store_;
};

// The stored form of Settings: type id 223 (type byte 255), box "settings", one record under
// key 0. Its body has one field, index 1: the whole current user as a User record (type byte 39).
#pragma once

#include "app/models/settings.h"
#include "app/models/user.g.h"
#include "app/repositories/local/store/type_registry.h"

template <>
struct StoredForm<Settings> {
    static constexpr int kTypeId = 223;
    static constexpr const char* kBoxName = "settings";
};

class SettingsAdapter : public RecordAdapter {
  public:
    SettingsAdapter() : RecordAdapter(StoredForm<Settings>::kTypeId) {}

    const char* kindName() const override { return Settings::kindName(); }
    void checkBody(ByteReader& in, const TypeRegistry& registry, int depth) const override;
    std::shared_ptr<void> readBody(ByteReader& in, const TypeRegistry& registry) const override;
    void writeBody(ByteWriter& out, const void* record) const override;
    std::shared_ptr<const void> storedForm(
        const std::shared_ptr<const void>& record) const override {
        const auto& settings = *static_cast<const Settings*>(record.get());
        return std::make_shared<const Settings>(
            Settings{.user = UserAdapter::storedCopy(settings.user)});
    }
    StoreBinding& bindingOf(const void* record) const override {
        return static_cast<const Settings*>(record)->storeBinding;
    }

  private:
    void walk(ByteReader& in, const TypeRegistry& registry, int depth, Settings* settings) const;
};

/*
 * Encodes and decodes the stored body of Settings, whose one field is the user at index 1. Reading
 * and checking share walk, which steps through the field count in the body and skips fields at
 * other indices by their type byte. The user field must carry the type byte of the User adapter.
 * When walk is given a Settings target it decodes the user into it; when it is given none it only
 * validates.
 */
#include "app/models/settings.g.h"

#include "app/repositories/local/store/typed_value.h"

namespace {
constexpr uint8_t kUserIndex = 1;
}

void SettingsAdapter::walk(ByteReader& in, const TypeRegistry& registry, int depth,
                           Settings* settings) const {
    bool hasUser = false;
    const uint8_t count = in.u8();
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t index = in.u8();
        const uint8_t type = in.u8();
        if (index != kUserIndex) {
            typed_value::skipBody(type, in, registry, depth + 1);
            continue;
        }
        const RecordAdapter* users = registry.adapterFor<User>();
        if (!users || type != users->typeByte())
            throw StoreError("field user has the wrong type byte " + std::to_string(type));
        if (settings) {
            auto user = std::static_pointer_cast<User>(users->readBody(in, registry));
            settings->user = *user;
        } else {
            users->checkBody(in, registry, depth + 1);
        }
        hasUser = true;
    }
    // If the user field appears twice, both are read and the last one wins; if it does not appear
    // at all, walk raises an error.
    if (!hasUser) throw StoreError("Settings lacks its field user (index 1)");
}

void SettingsAdapter::checkBody(ByteReader& in, const TypeRegistry& registry, int depth) const {
    walk(in, registry, depth, nullptr);
}

std::shared_ptr<void> SettingsAdapter::readBody(ByteReader& in,
                                                const TypeRegistry& registry) const {
    auto settings = std::make_shared<Settings>();
    walk(in, registry, 0, settings.get());
    return settings;
}

void SettingsAdapter::writeBody(ByteWriter& out, const void* record) const {
    const Settings& settings = *static_cast<const Settings*>(record);
    out.u8(1);
    out.u8(kUserIndex);
    UserAdapter users;
    out.u8(users.typeByte());
    users.writeBody(out, &settings.user);
}

// The stored form of User: type id 7 (type byte 39), box "users", records keyed by id.
// The body's fields and their indices come from User::fields().
#pragma once

#include "app/models/user.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<User> {
    static constexpr int kTypeId = 7;
    static constexpr const char* kBoxName = "users";
};

template <>
struct MemoryOnly<User> {
    static bool isDefault(const User& r) { return !r.location; }
};

using UserAdapter = FieldRecordAdapter<User>;

// The stored form of Location: type id 5 (type byte 37), box "locations", records keyed by id.
// The body's fields and their indices come from Location::fields().
#pragma once

#include "app/models/location.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<Location> {
    static constexpr int kTypeId = 5;
    static constexpr const char* kBoxName = "locations";
};

template <>
struct MemoryOnly<Location> {
    static bool isDefault(const Location& r) {
        return r.childrens.empty() && r.terms.empty() && r.bags.empty() && r.fractions.empty();
    }
};

using LocationAdapter = FieldRecordAdapter<Location>;

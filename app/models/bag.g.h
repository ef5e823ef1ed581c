// The stored form of Bag: type id 0 (type byte 32), box "bags", records keyed by id.
// The body's fields and their indices come from Bag::fields().
#pragma once

#include "app/models/bag.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<Bag> {
    static constexpr int kTypeId = 0;
    static constexpr const char* kBoxName = "bags";
};

template <>
struct MemoryOnly<Bag> {
    static bool isDefault(const Bag& r) { return r.fractions.empty() && r.confirmed == 0; }
};

using BagAdapter = FieldRecordAdapter<Bag>;

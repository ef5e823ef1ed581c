// The stored form of LocationBagTerm: type id 4 (type byte 36), box "locationBagTerms", records
// keyed by id. The body's fields and their indices come from LocationBagTerm::fields().
#pragma once

#include "app/models/location_bag_term.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<LocationBagTerm> {
    static constexpr int kTypeId = 4;
    static constexpr const char* kBoxName = "locationBagTerms";
};

template <>
struct MemoryOnly<LocationBagTerm> {
    static bool isDefault(const LocationBagTerm& r) { return !r.confirmed; }
};

using LocationBagTermAdapter = FieldRecordAdapter<LocationBagTerm>;

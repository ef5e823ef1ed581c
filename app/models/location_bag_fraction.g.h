// The stored form of LocationBagFraction: type id 3 (type byte 35), box "locationBagFractions",
// records keyed by id. The body's fields and their indices come from LocationBagFraction::fields().
#pragma once

#include "app/models/location_bag_fraction.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<LocationBagFraction> {
    static constexpr int kTypeId = 3;
    static constexpr const char* kBoxName = "locationBagFractions";
};

using LocationBagFractionAdapter = FieldRecordAdapter<LocationBagFraction>;

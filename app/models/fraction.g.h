// The stored form of Fraction: type id 2 (type byte 34), box "fractions", records keyed by id.
// The body's fields and their indices come from Fraction::fields().
#pragma once

#include "app/models/fraction.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<Fraction> {
    static constexpr int kTypeId = 2;
    static constexpr const char* kBoxName = "fractions";
};

template <>
struct MemoryOnly<Fraction> {
    static bool isDefault(const Fraction& r) { return !r.allowed && !r.bag && !r.selected; }
};

using FractionAdapter = FieldRecordAdapter<Fraction>;

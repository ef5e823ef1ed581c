// The stored form of Term: type id 6 (type byte 38), box "terms", records keyed by id.
// The body's fields and their indices come from Term::fields().
#pragma once

#include "app/models/term.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<Term> {
    static constexpr int kTypeId = 6;
    static constexpr const char* kBoxName = "terms";
};

template <>
struct MemoryOnly<Term> {
    static bool isDefault(const Term& r) { return r.bags.empty() && !r.confirmed; }
};

using TermAdapter = FieldRecordAdapter<Term>;

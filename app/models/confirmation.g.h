// The stored form of Confirmation: type id 1 (type byte 33), box "confirmations", records keyed by
// id. The body's fields and their indices come from Confirmation::fields().
#pragma once

#include "app/models/confirmation.h"
#include "app/repositories/local/store/field_record_adapter.h"

template <>
struct StoredForm<Confirmation> {
    static constexpr int kTypeId = 1;
    static constexpr const char* kBoxName = "confirmations";
};

using ConfirmationAdapter = FieldRecordAdapter<Confirmation>;

// What every record kind shares: the description of its fields, from which both its JSON form
// and its stored form are derived, the store binding that the local store keeps on an instance,
// and the error raised when a record cannot be decoded.
//
// Records are plain values. Collections of records hold `std::shared_ptr<const R>`, so that lists,
// states and screens share one read-only instance; a change is a copy (`copyWith`) saved anew.
// Records have no value equality: code that looks a record up does so by `id`.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "jux_common/classes/core/date_time.h"

template <class R>
using RecordPtr = std::shared_ptr<const R>;
template <class R>
using RecordList = std::vector<std::shared_ptr<const R>>;

// The box and key that a record instance was last loaded from or saved under. A copy of a record
// is a new instance, so copying a binding gives an unbound one: copies made with `copyWith`,
// records decoded from JSON and records nested in other records are never bound.
struct StoreBinding {
    const void* box = nullptr;
    uint32_t key = 0;

    StoreBinding() = default;
    StoreBinding(const StoreBinding&) {}
    StoreBinding& operator=(const StoreBinding&) { return *this; }

    bool isBound() const { return box != nullptr; }
};

// One field of a record kind, described once. The member pointer's type says the field's kind:
//   int64_t                 whole number (JSON integer; stored as type 1)
//   std::optional<int64_t>  whole number or absent (JSON integer or null; stored as 1 or 0)
//   QString                 text, never absent (JSON string; stored as 4)
//   std::optional<QString>  text or absent (JSON string or null; stored as 4 or 0)
//   bool                    flag (JSON 1 or 0; stored as 3)
//   DateTime                date-time (JSON "yyyy-MM-dd HH:mm:ss" local; stored as 18)
template <class R>
using FieldMember = std::variant<int64_t R::*, std::optional<int64_t> R::*, QString R::*,
                                 std::optional<QString> R::*, bool R::*, DateTime R::*>;

template <class R>
struct FieldDescription {
    const char* name;     // the field's name in the code, for messages
    const char* jsonKey;  // the member of the JSON form; nullptr when not sent
    int storeIndex;       // the field index of the stored form; -1 when not stored
    FieldMember<R> member;
};

template <class R>
using FieldDescriptions = std::span<const FieldDescription<R>>;

// A record that cannot be built from its JSON or stored form. The message names the record kind,
// the member and what was wrong, so that a bad reply can be diagnosed from the message alone.
class RecordDecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

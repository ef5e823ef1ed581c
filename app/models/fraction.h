// Fraction: a sort of waste (paper, glass, ...).
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct Bag;

struct Fraction {
    int64_t id = 0;
    QString name;
    std::optional<QString> description;
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();
    // In memory only: whether the fraction may go into `bag` in the current context, the bag it
    // is listed under, and whether it is ticked in a selection dialog.
    bool allowed = false;
    RecordPtr<Bag> bag;
    bool selected = false;

    mutable StoreBinding storeBinding;

    struct Changes {
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<bool> allowed;
        RecordPtr<Bag> bag;  // null keeps the old bag
        std::optional<bool> selected;
    };
    // A copy with the given fields replaced; id, deleted and timestamp are kept.
    Fraction copyWith(const Changes& changes) const;

    // Allowed ones first, then by the order of the bag (none counts as 0), then name and
    // description (none counts as empty) in Polish order.
    int compareTo(const Fraction& other) const;

    static const char* kindName() { return "Fraction"; }
    static FieldDescriptions<Fraction> fields();
    Json toJson() const { return recordToJson(*this); }
    static Fraction fromJson(const Json& json) { return recordFromJson<Fraction>(json); }
};

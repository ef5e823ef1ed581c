// Location: a collection area; locations form a tree through `parentID`.
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct Term;
struct Bag;
struct Fraction;

struct Location {
    int64_t id = 0;
    std::optional<int64_t> parentID;  // absent for a top-level location
    QString name;
    std::optional<QString> description;
    QString icon;  // SVG document text
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();
    // In memory only: filled on copies by the state machine and the schedule queries.
    RecordList<Location> childrens;
    RecordList<Term> terms;
    RecordList<Bag> bags;
    RecordList<Fraction> fractions;

    mutable StoreBinding storeBinding;

    struct Changes {
        std::optional<int64_t> parentID;
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<QString> icon;
        std::optional<RecordList<Location>> childrens;
        std::optional<RecordList<Term>> terms;
        std::optional<RecordList<Bag>> bags;
        std::optional<RecordList<Fraction>> fractions;
    };
    // A copy with the given fields replaced; id, deleted and timestamp are kept, and an absent
    // parent or description cannot be cleared this way.
    Location copyWith(const Changes& changes) const;

    // By name, then description (none counts as empty), in Polish order.
    int compareTo(const Location& other) const;
    // The name, then " (description)" when there is a non-empty description.
    QString toString() const;

    static const char* kindName() { return "Location"; }
    static FieldDescriptions<Location> fields();
    Json toJson() const { return recordToJson(*this); }
    static Location fromJson(const Json& json) { return recordFromJson<Location>(json); }
};

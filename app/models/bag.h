// Bag: a kind of waste bag or container that is collected, with its display colour and order.
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct Fraction;

struct Bag {
    int64_t id = 0;
    QString name;
    QString description;
    QString color;  // a hexadecimal colour text, read with HexColor
    int64_t order = 0;
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();
    // In memory only: the fractions of this bag, and how many bags the current user confirmed,
    // both in the context that the schedule queries fill in.
    RecordList<Fraction> fractions;
    int64_t confirmed = 0;

    mutable StoreBinding storeBinding;

    struct Changes {
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<QString> color;
        std::optional<int64_t> order;
        std::optional<RecordList<Fraction>> fractions;
        std::optional<int64_t> confirmed;
    };
    // A copy with the given fields replaced; id, deleted and timestamp are kept.
    Bag copyWith(const Changes& changes) const;

    // By order, then name and description in Polish order.
    int compareTo(const Bag& other) const;
    // "name (description)".
    QString toString() const;

    static const char* kindName() { return "Bag"; }
    static FieldDescriptions<Bag> fields();
    Json toJson() const { return recordToJson(*this); }
    static Bag fromJson(const Json& json) { return recordFromJson<Bag>(json); }
};

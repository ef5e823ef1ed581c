// Term: a collection date.
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct Bag;

struct Term {
    int64_t id = 0;
    DateTime date;  // the collection date, local time
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();
    // In memory only: the bags collected at the current location on this date, and whether the
    // current user confirmed at least one of them.
    RecordList<Bag> bags;
    bool confirmed = false;

    mutable StoreBinding storeBinding;

    // By date, as instants.
    int compareTo(const Term& other) const { return date.compareTo(other.date); }

    static const char* kindName() { return "Term"; }
    static FieldDescriptions<Term> fields();
    Json toJson() const { return recordToJson(*this); }
    static Term fromJson(const Json& json) { return recordFromJson<Term>(json); }
};

// Confirmation: how many bags a user put out for one collection (one LocationBagTerm).
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct Confirmation {
    int64_t id = 0;  // 0 for a new confirmation; the service assigns the id
    int64_t locationBagTermID = 0;
    int64_t userID = 0;
    int64_t qty = 0;  // 0 counts as not confirmed
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();

    mutable StoreBinding storeBinding;

    struct Changes {
        std::optional<int64_t> qty;
    };
    // A copy with a new quantity; the id is kept, so saving it updates the same confirmation.
    Confirmation copyWith(const Changes& changes) const;

    // By locationBagTermID, userID, qty.
    int compareTo(const Confirmation& other) const;
    // The id in decimal.
    QString toString() const { return QString::number(id); }

    static const char* kindName() { return "Confirmation"; }
    static FieldDescriptions<Confirmation> fields();
    Json toJson() const { return recordToJson(*this); }
    static Confirmation fromJson(const Json& json) { return recordFromJson<Confirmation>(json); }
};

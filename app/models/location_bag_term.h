// LocationBagTerm: at one location, one bag is collected on one term.
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct LocationBagTerm {
    int64_t id = 0;
    int64_t locationID = 0;
    int64_t bagID = 0;
    int64_t termID = 0;
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();
    // The service's confirmation flag: sent and received, never stored, so a record read back
    // from the local store has it false.
    bool confirmed = false;

    mutable StoreBinding storeBinding;

    // By id, locationID, bagID, termID.
    int compareTo(const LocationBagTerm& other) const;

    static const char* kindName() { return "LocationBagTerm"; }
    static FieldDescriptions<LocationBagTerm> fields();
    Json toJson() const { return recordToJson(*this); }
    static LocationBagTerm fromJson(const Json& json) {
        return recordFromJson<LocationBagTerm>(json);
    }
};

// LocationBagFraction: at one location, whether one fraction may or may not go into one bag.
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct LocationBagFraction {
    int64_t id = 0;
    int64_t locationID = 0;
    int64_t bagID = 0;
    int64_t fractionID = 0;
    bool allowed = false;
    bool deleted = false;
    DateTime timestamp = DateTime::yearZero();

    mutable StoreBinding storeBinding;

    struct Changes {
        std::optional<bool> allowed;
        std::optional<bool> deleted;
    };
    // A copy with `allowed` or `deleted` replaced; everything else is kept.
    LocationBagFraction copyWith(const Changes& changes) const;

    // By locationID, bagID, fractionID.
    int compareTo(const LocationBagFraction& other) const;

    static const char* kindName() { return "LocationBagFraction"; }
    static FieldDescriptions<LocationBagFraction> fields();
    Json toJson() const { return recordToJson(*this); }
    static LocationBagFraction fromJson(const Json& json) {
        return recordFromJson<LocationBagFraction>(json);
    }
};

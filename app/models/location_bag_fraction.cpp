/*
 * Describes the fields of LocationBagFraction for the JSON and stored forms, copies a record with
 * allowed or deleted changed, and orders records by location, then bag, then fraction.
 */
#include "app/models/location_bag_fraction.h"

#include "app/models/compare.h"

FieldDescriptions<LocationBagFraction> LocationBagFraction::fields() {
    using R = LocationBagFraction;
    static const FieldDescription<R> kFields[] = {
        {"id", "ID", 0, &R::id},
        {"locationID", "LocationID", 1, &R::locationID},
        {"bagID", "BagID", 2, &R::bagID},
        {"fractionID", "FractionID", 3, &R::fractionID},
        {"allowed", "Allowed", 4, &R::allowed},
        {"deleted", "Deleted", 254, &R::deleted},
        {"timestamp", "Timestamp", 255, &R::timestamp},
    };
    return kFields;
}

LocationBagFraction LocationBagFraction::copyWith(const Changes& changes) const {
    LocationBagFraction copy = *this;
    copy.allowed = changes.allowed.value_or(allowed);
    copy.deleted = changes.deleted.value_or(deleted);
    return copy;
}

int LocationBagFraction::compareTo(const LocationBagFraction& other) const {
    // id is not among the compared pairs, so records that differ only in id are not told apart by
    // this ordering.
    return compareInOrder(
        {{locationID, other.locationID}, {bagID, other.bagID}, {fractionID, other.fractionID}});
}

/*
 * Describes the fields of LocationBagTerm and orders its records by id first, then by location,
 * bag and term.
 */
#include "app/models/location_bag_term.h"

#include "app/models/compare.h"

FieldDescriptions<LocationBagTerm> LocationBagTerm::fields() {
    using R = LocationBagTerm;
    // confirmed has store index -1 but a JSON key, which is what lets it travel in JSON while
    // staying out of the stored form.
    static const FieldDescription<R> kFields[] = {
        {"id", "ID", 0, &R::id},
        {"locationID", "LocationID", 1, &R::locationID},
        {"bagID", "BagID", 2, &R::bagID},
        {"termID", "TermID", 3, &R::termID},
        {"deleted", "Deleted", 254, &R::deleted},
        {"timestamp", "Timestamp", 255, &R::timestamp},
        {"confirmed", "Confirmed", -1, &R::confirmed},
    };
    return kFields;
}

int LocationBagTerm::compareTo(const LocationBagTerm& other) const {
    return compareInOrder({{id, other.id},
                           {locationID, other.locationID},
                           {bagID, other.bagID},
                           {termID, other.termID}});
}

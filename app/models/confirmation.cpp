/*
 * Describes Confirmation's stored fields and provides its copy and natural order.
 */
#include "app/models/confirmation.h"

#include "app/models/compare.h"

FieldDescriptions<Confirmation> Confirmation::fields() {
    using R = Confirmation;
    static const FieldDescription<R> kFields[] = {
        {"id", "ID", 0, &R::id},
        {"locationBagTermID", "LocationBagTermID", 1, &R::locationBagTermID},
        {"userID", "UserID", 2, &R::userID},
        {"qty", "Qty", 3, &R::qty},
        {"deleted", "Deleted", 254, &R::deleted},
        {"timestamp", "Timestamp", 255, &R::timestamp},
    };
    return kFields;
}

Confirmation Confirmation::copyWith(const Changes& changes) const {
    Confirmation copy = *this;
    // Only qty can change; the collection, user, id, deleted and timestamp stay as they were.
    copy.qty = changes.qty.value_or(qty);
    return copy;
}

int Confirmation::compareTo(const Confirmation& other) const {
    // id is not a key, so two confirmations with the same collection, user and qty compare as 0.
    // sortNatural's stable sort then keeps them in their stored order.
    return compareInOrder(
        {{locationBagTermID, other.locationBagTermID}, {userID, other.userID}, {qty, other.qty}});
}

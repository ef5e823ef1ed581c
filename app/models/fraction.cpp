/*
 * Builds the field table for Fraction, which both the JSON form and the stored form read, and
 * gives Fraction its copy and ordering rules. The in-memory fields allowed, bag and selected are
 * not in the table, so they are neither sent nor stored.
 */
#include "app/models/fraction.h"

#include "app/models/bag.h"
#include "jux_common/extensions/string_extensions.h"

FieldDescriptions<Fraction> Fraction::fields() {
    static const FieldDescription<Fraction> kFields[] = {
        {"id", "ID", 0, &Fraction::id},
        {"name", "Name", 1, &Fraction::name},
        {"description", "Description", 2, &Fraction::description},
        {"deleted", "Deleted", 254, &Fraction::deleted},
        {"timestamp", "Timestamp", 255, &Fraction::timestamp},
    };
    return kFields;
}

Fraction Fraction::copyWith(const Changes& changes) const {
    Fraction copy = *this;
    copy.name = changes.name.value_or(name);
    // An empty optional in Changes leaves the description as it was, so a description that is set
    // cannot be cleared through copyWith.
    if (changes.description) copy.description = changes.description;
    copy.allowed = changes.allowed.value_or(allowed);
    if (changes.bag) copy.bag = changes.bag;
    copy.selected = changes.selected.value_or(selected);
    return copy;
}

int Fraction::compareTo(const Fraction& other) const {
    if (allowed != other.allowed) return allowed ? -1 : 1;
    // A fraction without a bag ranks with bags of order 0, so it sorts among them and then falls
    // through to name and description.
    const int64_t bagOrder = bag ? bag->order : 0;
    const int64_t otherBagOrder = other.bag ? other.bag->order : 0;
    if (bagOrder != otherBagOrder) return bagOrder < otherBagOrder ? -1 : 1;
    if (const int byName = StringExtensions::comparePL(name, other.name)) return byName;
    return StringExtensions::comparePL(description.value_or(QString()),
                                       other.description.value_or(QString()));
}

/*
 * Describes Bag's stored fields for the record store and provides its copy, ordering and display
 * helpers.
 */
#include "app/models/bag.h"

#include "app/models/fraction.h"
#include "jux_common/extensions/string_extensions.h"

FieldDescriptions<Bag> Bag::fields() {
    static const FieldDescription<Bag> kFields[] = {
        {"id", "ID", 0, &Bag::id},
        {"name", "Name", 1, &Bag::name},
        {"description", "Description", 2, &Bag::description},
        {"color", "Color", 3, &Bag::color},
        {"order", "Order", 4, &Bag::order},
        {"deleted", "Deleted", 254, &Bag::deleted},
        {"timestamp", "Timestamp", 255, &Bag::timestamp},
    };
    return kFields;
}

Bag Bag::copyWith(const Changes& changes) const {
    // Starting from *this keeps id, deleted, timestamp and storeBinding unchanged.
    Bag copy = *this;
    copy.name = changes.name.value_or(name);
    copy.description = changes.description.value_or(description);
    copy.color = changes.color.value_or(color);
    copy.order = changes.order.value_or(order);
    copy.fractions = changes.fractions.value_or(fractions);
    copy.confirmed = changes.confirmed.value_or(confirmed);
    return copy;
}

int Bag::compareTo(const Bag& other) const {
    // For example, order 1 sorts before order 2 and gives -1. With equal orders the name decides,
    // then the description.
    if (order != other.order) return order < other.order ? -1 : 1;
    if (const int byName = StringExtensions::comparePL(name, other.name)) return byName;
    return StringExtensions::comparePL(description, other.description);
}

QString Bag::toString() const {
    return name + QStringLiteral(" (") + description + u')';
}

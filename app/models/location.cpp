/*
 * Builds the field table for Location, which the JSON and stored forms share, and gives Location
 * its copy, ordering and display rules. The lists childrens, terms, bags and fractions are not in
 * the table, so a location decoded from JSON or read from the store has them empty until copyWith
 * sets them.
 */
#include "app/models/location.h"

#include "app/models/bag.h"
#include "app/models/fraction.h"
#include "app/models/term.h"
#include "jux_common/extensions/string_extensions.h"

FieldDescriptions<Location> Location::fields() {
    static const FieldDescription<Location> kFields[] = {
        {"id", "ID", 0, &Location::id},
        {"parentID", "ParentID", 1, &Location::parentID},
        {"name", "Name", 2, &Location::name},
        {"description", "Description", 3, &Location::description},
        {"icon", "Icon", 4, &Location::icon},
        {"deleted", "Deleted", 254, &Location::deleted},
        {"timestamp", "Timestamp", 255, &Location::timestamp},
    };
    return kFields;
}

Location Location::copyWith(const Changes& changes) const {
    Location copy = *this;
    if (changes.parentID) copy.parentID = changes.parentID;
    copy.name = changes.name.value_or(name);
    if (changes.description) copy.description = changes.description;
    copy.icon = changes.icon.value_or(icon);
    copy.childrens = changes.childrens.value_or(childrens);
    copy.terms = changes.terms.value_or(terms);
    copy.bags = changes.bags.value_or(bags);
    copy.fractions = changes.fractions.value_or(fractions);
    return copy;
}

int Location::compareTo(const Location& other) const {
    if (const int byName = StringExtensions::comparePL(name, other.name)) return byName;
    return StringExtensions::comparePL(description.value_or(QString()),
                                       other.description.value_or(QString()));
}

QString Location::toString() const {
    // A present but empty description counts as none: name "Park" with description "" gives
    // "Park", and with "North" gives "Park (North)".
    if (description && !description->isEmpty())
        return name + QStringLiteral(" (") + *description + u')';
    return name;
}

/*
 * Describes Term's four fields, each with two names, a stored index and a member pointer, in one
 * static table.
 */
#include "app/models/term.h"

#include "app/models/bag.h"

FieldDescriptions<Term> Term::fields() {
    static const FieldDescription<Term> kFields[] = {
        {"id", "ID", 0, &Term::id},
        {"date", "Date", 1, &Term::date},
        {"deleted", "Deleted", 254, &Term::deleted},
        {"timestamp", "Timestamp", 255, &Term::timestamp},
    };
    return kFields;
}

/*
 * Describes User's stored fields and adds three helpers: a partial copy driven by Changes, an
 * ordering by e-mail and a short text form. The field table is built once, on the first call to
 * fields(), and the same array is handed out afterwards.
 */
#include "app/models/user.h"

#include "app/models/location.h"

FieldDescriptions<User> User::fields() {
    static const FieldDescription<User> kFields[] = {
        {"id", "ID", 0, &User::id},
        {"name", "Name", 1, &User::name},
        {"email", "Email", 2, &User::email},
        {"password", "Password", 3, &User::password},
        {"locationID", "LocationID", 4, &User::locationID},
        {"daysBefore", "DaysBefore", 5, &User::daysBefore},
        {"hour", "Hour", 6, &User::hour},
        {"admin", "Admin", 7, &User::admin},
        {"deleted", "Deleted", 254, &User::deleted},
        {"timestamp", "Timestamp", 255, &User::timestamp},
    };
    return kFields;
}

User User::copyWith(const Changes& changes) const {
    User copy = *this;
    copy.name = changes.name.value_or(name);
    copy.email = changes.email.value_or(email);
    copy.password = changes.password.value_or(password);
    // Tested by presence rather than value_or: an empty locationID in Changes leaves the old one,
    // so a location can be set here but never cleared.
    if (changes.locationID) copy.locationID = changes.locationID;
    copy.daysBefore = changes.daysBefore.value_or(daysBefore);
    copy.hour = changes.hour.value_or(hour);
    copy.admin = changes.admin.value_or(admin);
    copy.deleted = changes.deleted.value_or(deleted);
    if (changes.location) copy.location = changes.location;
    return copy;
}

int User::compareTo(const User& other) const {
    // The comparison may return any negative or positive number; it is folded to -1, 0 or 1, so
    // "a@x" against "b@x" gives -1 and case counts.
    const int order = QStringView(email).compare(QStringView(other.email), Qt::CaseSensitive);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

QString User::toString() const {
    return QString::number(id) + QStringLiteral(" - ") + name;
}

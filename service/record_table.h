// RecordTable: the service's SQL form of a record kind, derived from the same field
// description that gives the kind its JSON form, so that the two cannot drift apart.
//
// Every field that travels in JSON becomes one column named after the field in snake case
// ("locationID" -> "location_id"), always written quoted, because some names ("order",
// "timestamp") are SQL keywords. Column kinds:
//   whole number            BIGINT NOT NULL DEFAULT 0 ("id": BIGINT PRIMARY KEY)
//   whole number or absent  BIGINT (NULL for absent)
//   text                    TEXT NOT NULL DEFAULT ''
//   text or absent          TEXT (NULL for absent)
//   flag                    SMALLINT NOT NULL DEFAULT 0 (1 or 0)
//   date-time               BIGINT NOT NULL DEFAULT 0: milliseconds since 1970 UTC, so that
//                           "changed after" is a plain integer comparison on an index
// The same statements work with SQLite and PostgreSQL.
//
// `User.password` is not a column: the service keeps only a hash of it, in a column of its own
// that the store manages (see ScheduleStore).
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <type_traits>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"

// The table of each kind and the number that names its write lock.
template <class R>
struct ServiceTable;
template <>
struct ServiceTable<Bag> {
    static constexpr const char* kName = "bags";
    static constexpr int kLock = 1;
};
template <>
struct ServiceTable<Fraction> {
    static constexpr const char* kName = "fractions";
    static constexpr int kLock = 2;
};
template <>
struct ServiceTable<Location> {
    static constexpr const char* kName = "locations";
    static constexpr int kLock = 3;
};
template <>
struct ServiceTable<LocationBagFraction> {
    static constexpr const char* kName = "location_bag_fractions";
    static constexpr int kLock = 4;
};
template <>
struct ServiceTable<LocationBagTerm> {
    static constexpr const char* kName = "location_bag_terms";
    static constexpr int kLock = 5;
};
template <>
struct ServiceTable<Term> {
    static constexpr const char* kName = "terms";
    static constexpr int kLock = 6;
};
template <>
struct ServiceTable<User> {
    static constexpr const char* kName = "users";
    static constexpr int kLock = 7;
};
template <>
struct ServiceTable<Confirmation> {
    static constexpr const char* kName = "confirmations";
    static constexpr int kLock = 8;
};
inline constexpr int kServiceKindCount = 8;

namespace record_table {

// "locationID" -> "location_id", "daysBefore" -> "days_before", "order" -> "order".
QString columnName(const char* fieldName);
// `name` in double quotes.
QString quoted(const QString& name);

template <class R>
bool isColumn(const FieldDescription<R>& field) {
    if (!field.jsonKey) return false;
    if constexpr (std::is_same_v<R, User>)
        if (std::strcmp(field.name, "password") == 0) return false;
    return true;
}

// The column definitions, "id" first as it is first in every description.
template <class R>
QStringList columnDefinitions() {
    QStringList definitions;
    for (const auto& field : R::fields()) {
        if (!isColumn(field)) continue;
        const QString name = quoted(columnName(field.name));
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(std::declval<R>().*member)>;
                QString type;
                if (std::strcmp(field.name, "id") == 0)
                    type = QStringLiteral("BIGINT PRIMARY KEY");
                else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, DateTime>)
                    type = QStringLiteral("BIGINT NOT NULL DEFAULT 0");
                else if constexpr (std::is_same_v<T, std::optional<int64_t>>)
                    type = QStringLiteral("BIGINT");
                else if constexpr (std::is_same_v<T, QString>)
                    type = QStringLiteral("TEXT NOT NULL DEFAULT ''");
                else if constexpr (std::is_same_v<T, std::optional<QString>>)
                    type = QStringLiteral("TEXT");
                else
                    type = QStringLiteral("SMALLINT NOT NULL DEFAULT 0");
                definitions << name + u' ' + type;
            },
            field.member);
    }
    return definitions;
}

// The quoted column names, in description order.
template <class R>
QStringList columns() {
    QStringList names;
    for (const auto& field : R::fields())
        if (isColumn(field)) names << quoted(columnName(field.name));
    return names;
}

// An empty text that is not Qt's null text, which the drivers would store as NULL.
inline QString nonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// The bound values of a record's columns, in the order of columns().
template <class R>
QVariantList values(const R& record) {
    QVariantList list;
    for (const auto& field : R::fields()) {
        if (!isColumn(field)) continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                const T& value = record.*member;
                if constexpr (std::is_same_v<T, int64_t>)
                    list << QVariant(qlonglong(value));
                else if constexpr (std::is_same_v<T, std::optional<int64_t>>)
                    list << (value ? QVariant(qlonglong(*value))
                                   : QVariant(QMetaType::fromType<qlonglong>()));
                else if constexpr (std::is_same_v<T, QString>)
                    list << QVariant(nonNull(value));
                else if constexpr (std::is_same_v<T, std::optional<QString>>)
                    list << (value ? QVariant(nonNull(*value))
                                   : QVariant(QMetaType::fromType<QString>()));
                else if constexpr (std::is_same_v<T, bool>)
                    list << QVariant(value ? 1 : 0);
                else
                    list << QVariant(qlonglong(value.millisecondsSinceEpoch()));
            },
            field.member);
    }
    return list;
}

// A record from the current row of a query that selected columns() from position `first` on.
// Date-times come back in local time, as the JSON form writes them.
template <class R>
R fromRow(const QSqlQuery& query, int first = 0) {
    R record{};
    int index = first;
    for (const auto& field : R::fields()) {
        if (!isColumn(field)) continue;
        const QVariant value = query.value(index++);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                T& target = record.*member;
                if constexpr (std::is_same_v<T, int64_t>)
                    target = value.toLongLong();
                else if constexpr (std::is_same_v<T, std::optional<int64_t>>)
                    target =
                        value.isNull() ? std::nullopt : std::optional<int64_t>(value.toLongLong());
                else if constexpr (std::is_same_v<T, QString>)
                    target = value.toString();
                else if constexpr (std::is_same_v<T, std::optional<QString>>)
                    target =
                        value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
                else if constexpr (std::is_same_v<T, bool>)
                    target = value.toLongLong() != 0;
                else
                    target = DateTime::fromMillisecondsSinceEpoch(value.toLongLong(), false);
            },
            field.member);
    }
    return record;
}

}  // namespace record_table

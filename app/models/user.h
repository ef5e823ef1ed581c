// User: an account, with the user's chosen location, reminder preferences and administrator flag.
#pragma once

#include "app/models/record.h"
#include "app/models/record_json.h"

struct Location;

struct User {
    int64_t id = 0;  // 0 marks a reply that names no account
    QString name;
    QString email;
    QString password;  // scrambled with Crypto.encodeString keyed by the e-mail, never in clear
    std::optional<int64_t> locationID;
    int64_t daysBefore = 1;
    int64_t hour = 16;
    bool admin = false;
    bool deleted = false;  // deleted or locked
    DateTime timestamp = DateTime::yearZero();
    // In memory only: the record of `locationID`, for display.
    RecordPtr<Location> location;

    mutable StoreBinding storeBinding;

    struct Changes {
        std::optional<QString> name;
        std::optional<QString> email;
        std::optional<QString> password;
        std::optional<int64_t> locationID;
        std::optional<int64_t> daysBefore;
        std::optional<int64_t> hour;
        std::optional<bool> admin;
        std::optional<bool> deleted;
        RecordPtr<Location> location;  // null keeps the old location
    };
    // A copy with the given fields replaced; id and timestamp are kept, and an absent location
    // cannot be cleared this way.
    User copyWith(const Changes& changes) const;

    // By e-mail, code unit by code unit.
    int compareTo(const User& other) const;
    // "id - name".
    QString toString() const;

    static const char* kindName() { return "User"; }
    static FieldDescriptions<User> fields();
    Json toJson() const { return recordToJson(*this); }
    static User fromJson(const Json& json) { return recordFromJson<User>(json); }
};

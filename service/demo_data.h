// DemoData: a demonstration data set for the service: the fictional municipality of Wrzosowa
// Dolina, with a three-level tree of collection areas (the municipality, its town and villages,
// and their streets or parts), five bags in their colours, sorting rules that allow and forbid
// fractions per bag, a year of collection dates around a given day, and two accounts.
//
// The two accounts' passwords are published (README) so that anyone can try the client; the
// data set is for demonstration and development databases only.
#pragma once

#include <QString>

#include "jux_common/classes/core/date_time.h"

class ScheduleStore;

struct DemoAccount {
    const char* email;
    const char* password;  // typed form; the store receives Crypto(email).encodeString of it
    const char* name;
    bool admin;
};

namespace DemoData {

inline constexpr DemoAccount kResident{"mieszkaniec@wrzosowa-dolina.example",
                                       "Wrzos-Mieszkaniec-2026", "Anna Wrzosowska", false};
inline constexpr DemoAccount kAdministrator{"admin@wrzosowa-dolina.example", "Wrzos-Admin-2026",
                                            "Administrator gminy", true};

// Collection dates run from the Monday 26 weeks before `today` for 52 weeks.
inline constexpr int kWeeks = 52;

// Loads the data set when the store holds no record of any kind and returns true; leaves a
// store that holds anything untouched and returns false.
bool seed(ScheduleStore& store, const DateTime& today);

}  // namespace DemoData

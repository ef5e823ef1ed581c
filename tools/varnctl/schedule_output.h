// What the schedule commands of varnctl share: the user's schedule as the main screen gets it,
// and the text and JSON forms of a term with its bags.
#pragma once

#include <QString>
#include <optional>

#include "app/classes/schedule.h"
#include "app/models/record_json.h"
#include "tools/varnctl/client_session.h"

namespace varnctl {

// The schedule of the current user's location (MainScreenEvent). Nullopt after a message on
// standard error when nobody is logged in, the user has no location, or the schedule cannot be
// built; `status` then holds the exit status.
std::optional<Schedule> userSchedule(ClientSession& session, int& status);

// "2024-05-16 (term 22): Papier 0, Szkło 0", with ", confirmed" after the term id when the user
// confirmed any of its bags; "no bags" when the term has none at the location.
QString termLine(const Term& term);

// {"id":22,"date":"2024-05-16","confirmed":false,"bags":[{"id":1,"name":"Papier",
//  "confirmed":0},...]}
Json termJson(const Term& term);

}  // namespace varnctl

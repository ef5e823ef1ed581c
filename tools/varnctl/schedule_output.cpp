/*
 * Turns the current user's state into a Schedule and formats single terms for the schedule
 * commands. userSchedule checks for a logged-in user with a chosen location, then runs a
 * MainScreenEvent and takes the schedule from the last MainScreenSuccessful state. termLine and
 * termJson render the same fields of a Term and its bags, one as a text line and one as a JSON
 * object, both with the date converted to local time before formatting.
 */
#include "tools/varnctl/schedule_output.h"

#include <QStringList>

#include "jux_common/extensions/date_time_extensions.h"

namespace varnctl {

// The checks run in order: current user, then chosen location, then schedule. Each failure prints
// its message, sets status to kFailure and returns nullopt.
std::optional<Schedule> userSchedule(ClientSession& session, int& status) {
    const RecordPtr<User> user = session.currentUser();
    if (!user) {
        err(QString::fromLatin1(kNotLoggedIn));
        status = kFailure;
        return std::nullopt;
    }
    if (!user->locationID) {
        err(QStringLiteral("varnctl: no location chosen yet (varnctl locations)\n"));
        status = kFailure;
        return std::nullopt;
    }
    // The schedule is taken from the last MainScreenSuccessful state; if none was emitted, the
    // error text names the user's location id.
    const auto states = session.run(std::make_shared<const MainScreenEvent>());
    const auto* shown =
        static_cast<const MainScreenSuccessful*>(lastOf<MainScreenSuccessful>(states));
    if (!shown) {
        err(QStringLiteral("varnctl: the schedule of location %1 cannot be built; run varnctl "
                           "sync, or choose the location again (varnctl locations)\n")
                .arg(*user->locationID));
        status = kFailure;
        return std::nullopt;
    }
    status = kSuccess;
    return shown->schedule;
}

// Each bag becomes its name followed by its confirmed number. For example, bags Papier with 2 and
// Szkło with 0 give "Papier 2, Szkło 0".
QString termLine(const Term& term) {
    QStringList bags;
    for (const RecordPtr<Bag>& bag : term.bags)
        bags << QStringLiteral("%1 %2").arg(bag->name).arg(bag->confirmed);
    // The date is converted to local time before formatting, so the printed day is the local one.
    return QStringLiteral("%1 (term %2%3): %4")
        .arg(DateTimeExtensions::dateFormat(term.date.toLocal()))
        .arg(term.id)
        .arg(term.confirmed ? QStringLiteral(", confirmed") : QString())
        .arg(bags.isEmpty() ? QStringLiteral("no bags") : bags.join(QStringLiteral(", ")));
}

// Uses the same fields as termLine. The term's confirmed is written as a boolean, and each bag's
// confirmed as its number.
Json termJson(const Term& term) {
    Json json = Json::object();
    json["id"] = term.id;
    json["date"] = DateTimeExtensions::dateFormat(term.date.toLocal()).toStdString();
    json["confirmed"] = term.confirmed;
    Json bags = Json::array();
    for (const RecordPtr<Bag>& bag : term.bags) {
        Json entry = Json::object();
        entry["id"] = bag->id;
        entry["name"] = bag->name.toStdString();
        entry["confirmed"] = bag->confirmed;
        bags.push_back(std::move(entry));
    }
    json["bags"] = std::move(bags);
    return json;
}

}  // namespace varnctl

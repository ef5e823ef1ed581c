// varnctl locations: the location choice of the program, one level at a time.
#include <unordered_set>

#include "tools/varnctl/client_session.h"

namespace varnctl {
namespace {

// Takes an optional numeric ID, requires an open session with a current user, then runs one
// LocationsEvent and branches on its last outcome state. A listing or a change ends in kSuccess,
// LocationFailed or no outcome ends in kFailure, and bad arguments end in kUsage.
int locationsCommand(const QStringList& args, const GlobalOptions& options) {
    std::optional<int64_t> id;
    if (args.size() > 1) {
        err(QStringLiteral("usage: varnctl locations [ID]\n"));
        return kUsage;
    }
    if (args.size() == 1) {
        bool ok = false;
        // toLongLong leaves ok false for text such as "12a" or an empty argument, so those stop
        // here before any session is opened.
        id = args.first().toLongLong(&ok);
        if (!ok) {
            err(QStringLiteral("varnctl: %1 is not a location id\n").arg(args.first()));
            return kUsage;
        }
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    // The user check comes before any event is run, so without a current user nothing is sent and
    // the exit status is kFailure.
    if (!session->currentUser()) {
        err(QString::fromLatin1(kNotLoggedIn));
        return kFailure;
    }
    const auto states = session->run(std::make_shared<const LocationsEvent>(id));
    // A run can emit several states; only the last one of these three types counts, and a null
    // result falls through to the final error.
    const AppState* outcome = lastOf<LocationsSuccessful, LocationChanged, LocationFailed>(states);
    if (const auto* offered = dynamic_cast<const LocationsSuccessful*>(outcome)) {
        // Which of the offered locations have children of their own, from the copy that the
        // handler has just brought up to date.
        const RecordList<Location> all =
            ClientSession::wait(session->repository().localRepository().getLocations());
        // Collects every id that some stored location names as its parent. For example, if
        // locations 5 and 6 both have parentID 2, the set is {2}, and a child with id 2 prints as
        // "area".
        std::unordered_set<int64_t> parents;
        for (const RecordPtr<Location>& location : all)
            if (location->parentID) parents.insert(*location->parentID);
        out(QStringLiteral("%1:\n").arg(offered->location->name));
        for (const RecordPtr<Location>& child : offered->location->childrens)
            out(QStringLiteral("%1\t%2\t%3\n")
                    .arg(child->id)
                    .arg(parents.contains(child->id) ? QStringLiteral("area")
                                                     : QStringLiteral("leaf"))
                    .arg(child->toString()));
        return kSuccess;
    }
    if (dynamic_cast<const LocationChanged*>(outcome)) {
        // The stored current user keeps the id only; the name comes from the local copy.
        const RecordList<Location> all =
            ClientSession::wait(session->repository().localRepository().getLocations());
        QString name;
        for (const RecordPtr<Location>& location : all)
            if (location->id == *id) name = location->toString();
        out(QStringLiteral("Your location is now %1 (%2).\n").arg(name).arg(*id));
        return kSuccess;
    }
    if (dynamic_cast<const LocationFailed*>(outcome)) {
        err(QStringLiteral("varnctl: no locations are stored (varnctl sync)\n"));
        return kFailure;
    }
    // With no outcome, a given id is reported as an unknown location; without an id, the generic
    // kNoOutcome text is shown.
    err(id ? QStringLiteral("varnctl: there is no location %1\n").arg(*id)
           : QString::fromLatin1(kNoOutcome));
    return kFailure;
}

}  // namespace

// The long text is what main prints for "varnctl locations --help".
VARNCTL_COMMAND(Command{
    "locations", "[ID]", "list the locations to choose from, or choose yours",
    "Without ID: lists the top of the location tree. With the ID of a location that has\n"
    "sub-locations: lists them. Each line is \"ID<TAB>area|leaf<TAB>NAME\"; an area has\n"
    "sub-locations, a leaf has none. With the ID of a leaf: makes it your location (sent to the\n"
    "service when it is reachable) and says so.\n"
    "Exit status: 0 listed or chosen; 1 nobody logged in, no locations stored, or no such\n"
    "location; 2 bad usage.",
    locationsCommand});

}  // namespace varnctl

// varnctl schedule: what the main screen shows, as text or JSON.
#include "tools/varnctl/schedule_output.h"

namespace varnctl {
namespace {

// Accepts either no argument or exactly "--json". Everything after the schedule is built reads
// only the Schedule value, which userSchedule gets from the local copy through a MainScreenEvent.
int scheduleCommand(const QStringList& args, const GlobalOptions& options) {
    // Compares the whole list, so "--json --json" or "--json x" fails the test below and exits
    // with kUsage.
    const bool json = args == QStringList{QStringLiteral("--json")};
    if (!args.isEmpty() && !json) {
        err(QStringLiteral("usage: varnctl schedule [--json]\n"));
        return kUsage;
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    int status = kSuccess;
    // userSchedule has already printed its own message when it returns nullopt; status then holds
    // the exit code to pass on.
    const std::optional<Schedule> schedule = userSchedule(*session, status);
    if (!schedule) return status;

    const Location& location = *schedule->location;
    const RecordPtr<Term> next = schedule->getNextTerm();
    const RecordList<Term> coming = schedule->getNextTerms();
    const RecordList<Term> previous = schedule->getPreviousTerms();
    // The JSON form is one object on one line, followed by a line break.
    if (json) {
        Json document = Json::object();
        document["location"] = {{"id", location.id}, {"name", location.name.toStdString()}};
        // With no next term, "next" is JSON null rather than a missing key.
        document["next"] = next ? termJson(*next) : Json(nullptr);
        document["coming"] = Json::array();
        for (const RecordPtr<Term>& term : coming) document["coming"].push_back(termJson(*term));
        document["previous"] = Json::array();
        for (const RecordPtr<Term>& term : previous)
            document["previous"].push_back(termJson(*term));
        out(QString::fromStdString(record_json::dump(document)) + u'\n');
        return kSuccess;
    }
    out(QStringLiteral("Location: %1 (%2)\n").arg(location.toString()).arg(location.id));
    out(QStringLiteral("Next collection: %1\n")
            .arg(next ? termLine(*next) : QStringLiteral("none")));
    // When the list is empty, " none" goes on the heading line, giving "Coming collections: none".
    // Otherwise the heading stands alone and indented term lines follow.
    out(QStringLiteral("Coming collections:%1\n").arg(coming.empty() ? " none" : ""));
    for (const RecordPtr<Term>& term : coming) out(QStringLiteral("  %1\n").arg(termLine(*term)));
    out(QStringLiteral("Previous collections:%1\n").arg(previous.empty() ? " none" : ""));
    for (const RecordPtr<Term>& term : previous) out(QStringLiteral("  %1\n").arg(termLine(*term)));
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "schedule", "[--json]", "the collections of your location, from the local copy",
    "Prints the current user's location, the next collection, the coming collections (oldest\n"
    "first) and the previous ones (newest first), each with its date, term id, whether you\n"
    "confirmed it, and its bags with the numbers you confirmed:\n"
    "  2024-05-16 (term 22): Papier 0, Szkło 0\n"
    "With --json, one JSON object: {\"location\":{\"id\",\"name\"},\"next\":TERM or null,\n"
    "\"coming\":[TERM...],\"previous\":[TERM...]} where TERM is {\"id\",\"date\":\"yyyy-MM-dd\",\n"
    "\"confirmed\":true|false,\"bags\":[{\"id\",\"name\",\"confirmed\"}...]}.\n"
    "Reads the local copy only (run varnctl sync first).\n"
    "Exit status: 0 printed; 1 nobody logged in, no location, or no schedule for it.",
    scheduleCommand});

}  // namespace varnctl

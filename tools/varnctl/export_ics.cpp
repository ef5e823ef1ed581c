// varnctl export-ics: the coming collections of your location as an iCalendar file.
#include <QFile>
#include <QSaveFile>

#include "app/classes/ics_export.h"
#include "tools/varnctl/schedule_output.h"

namespace varnctl {
namespace {

int exportIcsCommand(const QStringList& args, const GlobalOptions& options) {
    // FILE is optional; more than one argument is bad usage.
    if (args.size() > 1) {
        err(QStringLiteral("usage: varnctl export-ics [FILE]\n"));
        return kUsage;
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    int status = kSuccess;
    // When no schedule comes back, userSchedule has set status to the exit code to return.
    const std::optional<Schedule> schedule = userSchedule(*session, status);
    if (!schedule) return status;

    // The terms a phone would remind of: the next one, then the coming ones.
    RecordList<Term> terms;
    // The next term comes first, if there is one; the coming terms follow it in their own order.
    if (const RecordPtr<Term> next = schedule->getNextTerm()) terms.push_back(next);
    const RecordList<Term> coming = schedule->getNextTerms();
    terms.insert(terms.end(), coming.begin(), coming.end());
    const QByteArray calendar = IcsExport::calendar(
        *schedule->location, terms, schedule->user->daysBefore, schedule->user->hour,
        IcsExport::texts(QLocale(options.language)), DateTime::now());

    if (args.isEmpty()) {
        // The bytes go to standard output as they are, with no line break added.
        std::fwrite(calendar.constData(), 1, static_cast<size_t>(calendar.size()), stdout);
        return kSuccess;
    }
    // Written whole or not at all, so an earlier export is never left half overwritten.
    QSaveFile file(args.first());
    // A short write counts as a failure, just as a failed open or commit does.
    if (!file.open(QIODevice::WriteOnly) || file.write(calendar) != calendar.size() ||
        !file.commit()) {
        err(QStringLiteral("varnctl: cannot write %1: %2\n").arg(args.first(), file.errorString()));
        return kFailure;
    }
    // The summary goes to standard error, so it never mixes with calendar output.
    err(QStringLiteral("%1 collections written to %2\n").arg(terms.size()).arg(args.first()));
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "export-ics", "[FILE]", "the coming collections as an iCalendar file",
    "Writes the coming collections of your location (the next one and those after it) as an\n"
    "iCalendar file (RFC 5545) to FILE, or to standard output without FILE: one all-day event\n"
    "per collection day naming its bags, with a reminder at your settings' number of days\n"
    "before, at your hour. Each event's UID stays the same from one export to the next, so\n"
    "importing a newer export updates the calendar instead of duplicating it.\n"
    "Reads the local copy only (run varnctl sync first).\n"
    "Exit status: 0 written; 1 nobody logged in, no location, no schedule, or FILE cannot be\n"
    "written; 2 bad usage.",
    exportIcsCommand});

}  // namespace varnctl

// varnctl sync: brings the local copy up to date as the program's synchronisation screen does.
#include <QtMath>

#include "tools/varnctl/client_session.h"

namespace varnctl {
namespace {

// Accepts no arguments. It runs one SynchronizationEvent with a callback that sees each state as
// it is emitted, prints progress lines, and then reports the final outcome.
int syncCommand(const QStringList& args, const GlobalOptions& options) {
    if (!args.isEmpty()) {
        err(QStringLiteral("usage: varnctl sync\n"));
        return kUsage;
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    const auto states = session->run(
        std::make_shared<const SynchronizationEvent>(), [](const ClientSession::StatePtr& state) {
            // The callback multiplies progress by 100, rounds it and pads it to width 3. For
            // example, a progress of 0.111 gives 11, printed as " 11%".
            if (const auto* step = dynamic_cast<const SynchronizationInProgress*>(state.get()))
                out(QStringLiteral("%1%\n").arg(qRound(step->progress * 100), 3));
        });
    // The outcome is the last final state: a synchronisation can succeed and still fail
    // afterwards, when the reminders cannot be planned.
    const AppState* outcome = lastOf<SynchronizationSuccessful, SynchronizationFailed>(states);
    // Only a failure that is the last final state stops the command here; an earlier failure
    // followed by a success does not.
    if (const auto* failed = dynamic_cast<const SynchronizationFailed*>(outcome)) {
        err(QStringLiteral("varnctl: synchronisation failed: %1\n").arg(failed->message));
        return kFailure;
    }
    const auto* done = dynamic_cast<const SynchronizationSuccessful*>(outcome);
    if (!done) {
        err(QString::fromLatin1(kNoOutcome));
        return kFailure;
    }
    // locationRequired adds a hint pointing to varnctl locations; the exit status is kSuccess
    // either way.
    out(done->locationRequired
            ? QStringLiteral("Synchronised. Choose your location next: varnctl locations\n")
            : QStringLiteral("Synchronised.\n"));
    return kSuccess;
}

}  // namespace

// The long text is what main prints for "varnctl sync --help".
VARNCTL_COMMAND(Command{
    "sync", "", "bring the local copy of the schedule up to date",
    "Fetches from the service every record kind changed since the local copy was last brought\n"
    "up to date, printing the progress after each step as a percentage (\"  0%\", \" 11%\",\n"
    "...), then \"Synchronised.\" When the current user has no location known locally, a hint\n"
    "to choose one follows.\n"
    "Exit status: 0 done; 1 failed (the message on standard error; the kinds fetched before\n"
    "the failure stay stored).",
    syncCommand});

}  // namespace varnctl

// varnctl logout: forgets the current user; the local copy of the schedule stays.
#include "tools/varnctl/client_session.h"

namespace varnctl {
namespace {

// Accepts no arguments and does not check for a logged-in user. It runs a LogoutEvent and succeeds
// only if a LogoutSuccessful state was emitted.
int logoutCommand(const QStringList& args, const GlobalOptions& options) {
    if (!args.isEmpty()) {
        err(QStringLiteral("usage: varnctl logout\n"));
        return kUsage;
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    const auto states = session->run(std::make_shared<const LogoutEvent>());
    // Without LogoutSuccessful the command exits with kFailure; the help text calls this the store
    // not being changed.
    if (!lastOf<LogoutSuccessful>(states)) {
        err(QString::fromLatin1(kNoOutcome));
        return kFailure;
    }
    out(QStringLiteral("Logged out.\n"));
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{"logout", "", "forget the current user",
                        "Forgets the current user of the local store. The local copy of the\n"
                        "schedule stays; the service is not told.\n"
                        "Exit status: 0 logged out; 1 the store could not be changed.",
                        logoutCommand});

}  // namespace varnctl

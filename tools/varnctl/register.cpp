// varnctl register: creates an account as the program's registration screen does.
#include "tools/varnctl/client_session.h"

namespace varnctl {
namespace {

// Needs exactly two arguments, NAME and EMAIL. The password comes from standard input, and the
// outcome comes from the RegistrationFailed and RegistrationSuccessful states of one
// RegistrationEvent.
int registerCommand(const QStringList& args, const GlobalOptions& options) {
    if (args.size() != 2) {
        err(QStringLiteral(
            "usage: varnctl register NAME EMAIL (the password on standard input)\n"));
        return kUsage;
    }
    // Read before the session is opened, so a missing password exits with kUsage without touching
    // the local store.
    const QString password = readPassword();
    if (password.isEmpty()) {
        err(QStringLiteral("varnctl: no password on standard input\n"));
        return kUsage;
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    User typed;
    typed.name = args[0];
    typed.email = args[1];
    typed.password = password;
    const auto states = session->run(
        std::make_shared<const RegistrationEvent>(std::make_shared<const User>(std::move(typed))));
    // Any RegistrationFailed state decides the result, even when a RegistrationSuccessful state
    // was also emitted.
    if (const auto* failed =
            static_cast<const RegistrationFailed*>(lastOf<RegistrationFailed>(states))) {
        err(QStringLiteral("varnctl: registration failed: %1\n").arg(failed->message));
        return kFailure;
    }
    if (!lastOf<RegistrationSuccessful>(states)) {
        err(QString::fromLatin1(kNoOutcome));
        return kFailure;
    }
    // The printed name and e-mail are those of the session's current user after the event, not the
    // typed arguments.
    const RecordPtr<User> user = session->currentUser();
    out(QStringLiteral("Registered and logged in as %1 (%2).\n").arg(user->name, user->email));
    return kSuccess;
}

}  // namespace

// The long text is what main prints for "varnctl register --help".
VARNCTL_COMMAND(Command{
    "register", "NAME EMAIL", "create an account and log in (the password on standard input)",
    "Creates an account with NAME, EMAIL and the password read from standard input (one line;\n"
    "the final line break is dropped) and makes it the current user. The password is scrambled\n"
    "before it leaves the machine and is never printed.\n"
    "Exit status: 0 registered; 1 refused (the service's message on standard error);\n"
    "2 bad usage or no password.",
    registerCommand});

}  // namespace varnctl

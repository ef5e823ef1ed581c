// varnctl login: logs in as the program's login screen does.
#include "tools/varnctl/client_session.h"

namespace varnctl {
namespace {

// Needs exactly one argument, EMAIL. The User sent with the LoginEvent carries only the e-mail and
// the password, and the result is judged by the LoginFailed and LoginSuccessful states.
int loginCommand(const QStringList& args, const GlobalOptions& options) {
    if (args.size() != 1) {
        err(QStringLiteral("usage: varnctl login EMAIL (the password on standard input)\n"));
        return kUsage;
    }
    // The password is read before the session is opened, so an empty standard input exits with
    // kUsage without touching the local store.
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
    typed.email = args.first();
    typed.password = password;
    const auto states = session->run(
        std::make_shared<const LoginEvent>(std::make_shared<const User>(std::move(typed))));
    // Any LoginFailed state decides the result, even when a LoginSuccessful state was also
    // emitted.
    if (const auto* failed = static_cast<const LoginFailed*>(lastOf<LoginFailed>(states))) {
        err(QStringLiteral("varnctl: login failed: %1\n").arg(failed->message));
        return kFailure;
    }
    if (!lastOf<LoginSuccessful>(states)) {
        err(QString::fromLatin1(kNoOutcome));
        return kFailure;
    }
    // The name comes from the session's current user after the event, because the typed User had
    // no name.
    const RecordPtr<User> user = session->currentUser();
    out(QStringLiteral("Logged in as %1 (%2).\n").arg(user->name, user->email));
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "login", "EMAIL", "log in (the password on standard input)",
    "Logs in with EMAIL and the password read from standard input (one line; the final line\n"
    "break is dropped). The password is scrambled before it leaves the machine and is never\n"
    "printed. On success the account becomes the current user of the local store.\n"
    "Exit status: 0 logged in; 1 refused (the service's message on standard error);\n"
    "2 bad usage or no password.",
    loginCommand});

}  // namespace varnctl

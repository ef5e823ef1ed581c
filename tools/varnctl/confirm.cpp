// varnctl confirm: how many bags of one kind you put out on one collection day.
#include "tools/varnctl/schedule_output.h"

namespace varnctl {
namespace {

int confirmCommand(const QStringList& args, const GlobalOptions& options) {
    bool termOk = false, bagOk = false, qtyOk = false;
    // args.value returns an empty string for a missing argument, and its conversion fails. So too
    // few arguments also end in the usage message.
    const int64_t termID = args.value(0).toLongLong(&termOk);
    const int64_t bagID = args.value(1).toLongLong(&bagOk);
    const int64_t qty = args.value(2).toLongLong(&qtyOk);
    // QTY must be 0 or more; 0 takes a confirmation back.
    if (args.size() != 3 || !termOk || !bagOk || !qtyOk || qty < 0) {
        err(QStringLiteral("usage: varnctl confirm TERM_ID BAG_ID QTY (QTY 0 or more)\n"));
        return kUsage;
    }
    QString error;
    const auto session = ClientSession::open(options, error);
    if (!session) {
        err(QStringLiteral("varnctl: %1\n").arg(error));
        return kFailure;
    }
    // The login is checked before any event, so nothing is sent for a logged-out store.
    if (!session->currentUser()) {
        err(QString::fromLatin1(kNotLoggedIn));
        return kFailure;
    }
    // The handler uses the ids of the term and the bag only.
    Term term;
    term.id = termID;
    Bag bag;
    bag.id = bagID;
    const auto states = session->run(std::make_shared<const ConfirmationEvent>(
        std::make_shared<const Term>(std::move(term)), std::make_shared<const Bag>(std::move(bag)),
        qty));
    // The static_cast is sound because lastOf returns only states of the requested kind.
    const auto* failed =
        static_cast<const BagListScreenFailed*>(lastOf<BagListScreenFailed>(states));
    if (failed) err(QStringLiteral("varnctl: not confirmed: %1\n").arg(failed->message));
    const auto* shown =
        static_cast<const BagListScreenSuccessful*>(lastOf<BagListScreenSuccessful>(states));
    // The term is printed even after a failure, so standard output shows the term as stored.
    if (shown) out(termLine(*shown->term) + u'\n');
    // A failure state takes precedence. Otherwise, a run with neither state is reported as an
    // unknown term.
    if (failed) return kFailure;
    if (!shown) {
        err(QStringLiteral("varnctl: your location has no term %1\n").arg(termID));
        return kFailure;
    }
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "confirm", "TERM_ID BAG_ID QTY", "confirm how many bags you put out",
    "Saves at the service that you put out QTY bags of BAG_ID on the collection TERM_ID at your\n"
    "location (0 takes a confirmation back), then prints the term with its bags and your\n"
    "confirmed numbers, as \"varnctl schedule\" does. The ids are those that \"varnctl schedule\"\n"
    "prints (--json for the bag ids).\n"
    "Exit status: 0 saved; 1 refused (the bag is not collected there on that day, the service\n"
    "is not reachable, ...; the message on standard error, the term as stored on standard\n"
    "output), nobody logged in, or no such term; 2 bad usage.",
    confirmCommand});

}  // namespace varnctl

// varnctl scramble: a password as the client sends it, scrambled with the account's e-mail.
#include "jux_common/classes/core/crypto.h"
#include "tools/varnctl/cipher_io.h"
#include "tools/varnctl/command.h"

namespace varnctl {
namespace {

int scrambleCommand(const QStringList& args, const GlobalOptions&) {
    const std::optional<QString> key =
        soleOption(args, QStringLiteral("--key"), QStringLiteral("scramble --key KEY"));
    if (!key) return kUsage;
    // The text (a password) comes on standard input, so that it never shows in a process list
    // or a shell history.
    const std::optional<QString> text = readInputText();
    if (!text) return kUsage;
    out(Crypto(*key).encodeString(*text) + u'\n');
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "scramble", "--key KEY", "scramble a text (standard input) with KEY, as passwords are sent",
    "Reads a text from standard input (UTF-8; one final line break is left out) and prints\n"
    "its one-way scrambled form keyed by KEY, as the client sends a password keyed by the\n"
    "account's e-mail address. Compare the result with the \"Password\" of a captured login.\n"
    "Exit status: 0 printed; 2 bad usage or input that is not UTF-8.",
    scrambleCommand});

}  // namespace varnctl

// varnctl decode: the plain payload of a captured "RAW", given the message's token.
#include "jux_common/classes/core/crypto.h"
#include "tools/varnctl/cipher_io.h"
#include "tools/varnctl/command.h"

namespace varnctl {
namespace {

int decodeCommand(const QStringList& args, const GlobalOptions&) {
    const std::optional<QString> token =
        soleOption(args, QStringLiteral("--token"), QStringLiteral("decode --token TOKEN"));
    if (!token) return kUsage;
    const std::optional<QString> raw = readInputText();
    if (!raw) return kUsage;
    // "RAW" holds no white space; a capture pasted with spaces or line breaks around it still
    // decodes.
    const QString text = Crypto(*token).decodeText(raw->trimmed());
    if (text.isEmpty()) {
        err(QStringLiteral("varnctl: the input does not decode with token %1\n").arg(*token));
        return kFailure;
    }
    out(text);
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "decode", "--token TOKEN", "unscramble a captured \"RAW\" (standard input) with TOKEN",
    "Reads the \"RAW\" of a captured request or reply from standard input and prints the plain\n"
    "payload, exactly as it was sent (no line break is added). TOKEN is the \"Token\" of the\n"
    "same message: the client's token for a request, the service's for a reply.\n"
    "Exit status: 0 printed; 1 the input does not decode with this token (the result is\n"
    "empty); 2 bad usage.",
    decodeCommand});

}  // namespace varnctl

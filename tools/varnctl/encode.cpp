// varnctl encode: scrambles a payload as a message keyed by a token would carry it in "RAW".
#include <stdexcept>

#include "jux_common/classes/core/crypto.h"
#include "tools/varnctl/cipher_io.h"
#include "tools/varnctl/command.h"

namespace varnctl {
namespace {

int encodeCommand(const QStringList& args, const GlobalOptions&) {
    const std::optional<QString> token =
        soleOption(args, QStringLiteral("--token"), QStringLiteral("encode --token TOKEN"));
    if (!token) return kUsage;
    const std::optional<QString> text = readInputText();
    if (!text) return kUsage;
    // The gzip member inside carries the time of encoding, so two runs differ; both decode to
    // the same text.
    out(Crypto(*token).encodeText(*text) + u'\n');
    return kSuccess;
}

}  // namespace

VARNCTL_COMMAND(Command{
    "encode", "--token TOKEN", "scramble a payload (standard input) as \"RAW\" for TOKEN",
    "Reads the plain payload text from standard input (UTF-8; one final line break is left\n"
    "out) and prints it as the \"RAW\" of a message whose \"Token\" is TOKEN: gzip, base64 and\n"
    "three keyed scrambling rounds. The token travels in clear beside \"RAW\", so it is given\n"
    "on the command line, for example --token '[#0a1f3]'.\n"
    "Exit status: 0 printed; 2 bad usage or input that is not UTF-8.",
    encodeCommand});

}  // namespace varnctl

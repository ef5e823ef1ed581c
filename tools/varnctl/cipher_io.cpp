/*
 * Parses the single option that the cipher commands accept, and reads their payload from standard
 * input as UTF-8 text. Both functions report a failure by printing to standard error and returning
 * nullopt, so the caller only has to exit with the usage status.
 */
#include "tools/varnctl/cipher_io.h"

#include <QStringDecoder>

#include "tools/varnctl/command.h"

namespace varnctl {

std::optional<QString> soleOption(const QStringList& args, const QString& name,
                                  const QString& usage) {
    std::optional<QString> value;
    bool bad = false;
    // The loop stops at the first bad argument. For example, "--token a --token b" fails on the
    // second pair because value is already set.
    for (qsizetype i = 0; i < args.size() && !bad; ++i) {
        const QString& arg = args[i];
        std::optional<QString> found;
        if (arg == name && i + 1 < args.size())
            found = args[++i];
        else if (arg.startsWith(name + u'='))
            found = arg.mid(name.size() + 1);
        // An argument that is neither the option nor "name=VALUE" leaves found empty and fails. So
        // does a bare name in the last place, which has no value after it.
        bad = !found || value.has_value() || found->isEmpty();
        value = found;
    }
    if (bad || !value) {
        err(QStringLiteral("usage: varnctl %1\n").arg(usage));
        return std::nullopt;
    }
    return value;
}

std::optional<QString> readInputText() {
    QByteArray bytes = readStandardInput();
    // Only one break is chopped: "abc\n\n" keeps one "\n".
    if (bytes.endsWith('\n')) bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        err(QStringLiteral("varnctl: standard input is not UTF-8 text\n"));
        return std::nullopt;
    }
    return text;
}

}  // namespace varnctl

// varnctl: the command-line client and support tool of VarN.
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>

#include "tools/varnctl/command.h"

namespace varnctl {

// As a function-local static, the list is built on its first call. It therefore exists even when
// it is first reached from another file's static initialiser.
std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

// Writes the UTF-8 bytes as they are, without adding a line break, so callers end their text with
// "\n" themselves.
void out(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void err(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// Reads standard input until end of file and returns the raw bytes, with no decoding.
QByteArray readStandardInput() {
    std::string data((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
}

namespace {

void printUsage() {
    out(
        QStringLiteral("usage: varnctl [--data-dir DIR] [--service-url URL] [--service-user NAME] "
                       "[--lang en|pl] COMMAND [ARGS]\n\n"
                       "The service password is read from the environment variable "
                       "VARNCTL_SERVICE_PASSWORD when it is set.\n\ncommands:\n"));
    // Sorts a copy, so the order of commands() itself is left unchanged. The names compare byte by
    // byte as std::string.
    auto sorted = commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
    for (const Command& command : sorted)
        out(QStringLiteral("  %1 %2\n      %3\n")
                .arg(QString::fromUtf8(command.name), QString::fromUtf8(command.usage),
                     QString::fromUtf8(command.summary)));
    out(QStringLiteral("\n`varnctl COMMAND --help` tells more about a command.\n"));
}

}  // namespace
}  // namespace varnctl

int main(int argc, char** argv) {
    using namespace varnctl;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("varn"));

    QStringList args = QCoreApplication::arguments();
    // arguments() starts with the program path, which is not an option.
    args.removeFirst();
    GlobalOptions options;
    // Global options are taken only before the command name; the first argument not starting with
    // "--" ends them. In "varnctl --lang pl schedule --json", the loop takes --lang and pl, stops
    // at schedule, and --json goes to the command.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        // --help is tested before any value is taken, so it is the only global option that stands
        // alone.
        if (option == QLatin1String("--help")) {
            printUsage();
            return kSuccess;
        }
        if (args.isEmpty()) {
            err(QStringLiteral("varnctl: %1 needs a value\n").arg(option));
            return kUsage;
        }
        // The next argument is taken as the value even if it starts with "--". For example,
        // "--data-dir --lang" sets dataDir to "--lang".
        const QString value = args.takeFirst();
        if (option == QLatin1String("--data-dir"))
            options.dataDir = value;
        else if (option == QLatin1String("--service-url"))
            options.serviceUrl = value;
        else if (option == QLatin1String("--service-user"))
            options.serviceUser = value;
        else if (option == QLatin1String("--lang")) {
            if (value != QLatin1String("en") && value != QLatin1String("pl")) {
                err(QStringLiteral("varnctl: --lang takes en or pl\n"));
                return kUsage;
            }
            options.language = value;
        } else {
            err(QStringLiteral("varnctl: unknown option %1\n").arg(option));
            return kUsage;
        }
    }
    // With no command, usage is still printed, but the exit status is kUsage rather than kSuccess.
    if (args.isEmpty()) {
        printUsage();
        return kUsage;
    }
    const QString name = args.takeFirst();
    // Linear search by exact name; if two commands share a name, the first one registered runs.
    for (const Command& command : commands()) {
        if (name != QLatin1String(command.name)) continue;
        // A --help anywhere among the command's arguments prints the command's help instead of
        // running it.
        if (args.contains(QLatin1String("--help"))) {
            out(QStringLiteral("usage: varnctl %1 %2\n\n%3\n")
                    .arg(name, QString::fromUtf8(command.usage), QString::fromUtf8(command.help)));
            return kSuccess;
        }
        return command.run(args, options);
    }
    err(QStringLiteral("varnctl: unknown command %1 (see varnctl --help)\n").arg(name));
    return kUsage;
}

// The commands of varnctl. Each command lives in a file of its own and registers itself with
// VARNCTL_COMMAND; main() finds it by name, hands it the remaining arguments and the global
// options, and returns its exit status.
//
// Exit statuses a script can rely on: 0 success, 1 the operation failed (the message says why),
// 2 bad usage or input that cannot be read.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace varnctl {

enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };

struct GlobalOptions {
    QString dataDir;     // the store folder; empty: the program's application-support folder
    QString serviceUrl;  // empty: the build setting
    QString serviceUser;
    QString language = QStringLiteral("en");
};

struct Command {
    const char* name;
    const char* usage;    // the arguments, e.g. "FILE..."
    const char* summary;  // one line for the command list
    const char* help;     // the text of `varnctl NAME --help`
    std::function<int(const QStringList& args, const GlobalOptions& options)> run;
};

std::vector<Command>& commands();

struct Registration {
    explicit Registration(Command command) { commands().push_back(std::move(command)); }
};

// Output helpers: UTF-8 on standard output and standard error.
void out(const QString& text);
void err(const QString& text);
// Standard input read whole (for secrets and payloads, which never travel on the command line).
QByteArray readStandardInput();

}  // namespace varnctl

#define VARNCTL_CONCAT_INNER(a, b) a##b
#define VARNCTL_CONCAT(a, b) VARNCTL_CONCAT_INNER(a, b)
#define VARNCTL_COMMAND(...) \
    static const ::varnctl::Registration VARNCTL_CONCAT(varnctlCommand, __LINE__)(__VA_ARGS__)

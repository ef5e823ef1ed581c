#include "service/service_command_line.h"

#include <varn/build_settings.h>

#include <QHostAddress>
#include <QUrl>
#include <stdexcept>

namespace {

[[noreturn]] void refuse(const QString& message) {
    throw std::invalid_argument(message.toStdString());
}

}  // namespace

QString ServiceCommandLine::usage() {
    return QStringLiteral(
        "usage: varn-service [options] [create-admin EMAIL NAME | seed-demo]\n"
        "  --listen HOST:PORT   address to serve on (default 127.0.0.1:8080)\n"
        "  --database URL       sqlite:PATH or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB\n"
        "                       (default sqlite:varn-service.db)\n"
        "  --base-path PATH     path under which the scripts are served (default /)\n"
        "  --basic-user NAME    user name of the HTTP Basic credential\n"
        "The Basic password is read from the environment variable VARN_SERVICE_PASSWORD.\n"
        "create-admin reads the new administrator's password from standard input.\n");
}

bool ServiceCommandLine::isLoopback(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

ServiceCommandLine ServiceCommandLine::parse(const QStringList& arguments,
                                             const std::optional<QString>& passwordVariable) {
    ServiceCommandLine line;
    line.basePath = QUrl(QString::fromUtf8(varn::build::kServiceUrl)).path();
    if (line.basePath.isEmpty()) line.basePath = QStringLiteral("/");
    line.basicUser = QString::fromUtf8(varn::build::kServiceUser);

    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        QString value;
        const bool isOption = argument.startsWith(QStringLiteral("--"));
        if (isOption && argument.contains(u'=')) {
            value = argument.section(u'=', 1);
            argument = argument.section(u'=', 0, 0);
        } else if (isOption && argument != QStringLiteral("--help")) {
            if (i + 1 >= arguments.size()) refuse(argument + QStringLiteral(" needs a value"));
            value = arguments[++i];
        }
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.command = Command::Help;
            return line;
        } else if (argument == QStringLiteral("--listen")) {
            const qsizetype colon = value.lastIndexOf(u':');
            bool ok = false;
            const int port = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
            if (!ok || port < 0 || port > 65535)
                refuse(QStringLiteral("--listen expects HOST:PORT, got ") + value);
            line.host = value.left(colon);
            if (line.host.startsWith(u'[') && line.host.endsWith(u']'))
                line.host = line.host.mid(1, line.host.size() - 2);
            line.port = port;
        } else if (argument == QStringLiteral("--database")) {
            line.database = value;
        } else if (argument == QStringLiteral("--base-path")) {
            line.basePath = value;
        } else if (argument == QStringLiteral("--basic-user")) {
            if (value.isEmpty()) refuse(QStringLiteral("--basic-user must not be empty"));
            line.basicUser = value;
        } else if (isOption) {
            refuse(QStringLiteral("unknown option ") + argument);
        } else {
            positional << argument;
        }
    }

    if (positional.isEmpty()) {
        line.command = Command::Serve;
    } else if (positional[0] == QStringLiteral("create-admin")) {
        if (positional.size() != 3) refuse(QStringLiteral("create-admin expects EMAIL and NAME"));
        line.command = Command::CreateAdmin;
        line.adminEmail = positional[1];
        line.adminName = positional[2];
    } else if (positional[0] == QStringLiteral("seed-demo")) {
        if (positional.size() != 1) refuse(QStringLiteral("seed-demo takes no arguments"));
        line.command = Command::SeedDemo;
    } else {
        refuse(QStringLiteral("unknown command ") + positional[0]);
    }

    if (passwordVariable && !passwordVariable->isEmpty()) {
        line.basicPassword = *passwordVariable;
    } else {
        if (line.command == Command::Serve && !isLoopback(line.host))
            refuse(QStringLiteral(
                "set VARN_SERVICE_PASSWORD: the build's default Basic password is only used "
                "on a loopback address"));
        line.basicPassword = QString::fromUtf8(varn::build::kServicePassword);
        line.usesBuildPassword = true;
    }
    return line;
}

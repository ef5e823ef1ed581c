// ServiceCommandLine: what `varn-service` was asked to do.
//
//   varn-service [options]                        serve the scripts
//   varn-service [options] create-admin EMAIL NAME  make an administrator (password on stdin)
//   varn-service [options] seed-demo              load the demo data set into an empty database
// Options: --listen HOST:PORT (default 127.0.0.1:8080), --database URL (default
// sqlite:varn-service.db), --base-path PATH (default: the path of the build's service URL),
// --basic-user NAME (default: the build's Basic user). The Basic password comes from the
// environment variable VARN_SERVICE_PASSWORD, never from the command line (where every user of
// the machine could read it). Without the variable the build's own default password is used,
// but only on a loopback address, so that a service reachable from other machines never runs
// with a credential that is written in the source.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct ServiceCommandLine {
    enum class Command { Serve, CreateAdmin, SeedDemo, Help };

    Command command = Command::Serve;
    QString host = QStringLiteral("127.0.0.1");
    int port = 8080;
    QString database = QStringLiteral("sqlite:varn-service.db");
    QString basePath;
    QString basicUser;
    QString basicPassword;
    bool usesBuildPassword = false;  // no VARN_SERVICE_PASSWORD: the build's default is used
    QString adminEmail;              // create-admin
    QString adminName;

    // Reads the arguments (without the program name) and the password variable (nullopt when
    // unset). Throws std::invalid_argument with a message for the user when they make no sense.
    static ServiceCommandLine parse(const QStringList& arguments,
                                    const std::optional<QString>& passwordVariable);

    static QString usage();
    static bool isLoopback(const QString& host);
};

// PostgresCluster: a throw-away PostgreSQL server for the service tests, made once per test
// program under /tmp (initdb, then pg_ctl start on a free loopback port with trust
// authentication for the one user "varn") and stopped and removed when the program ends.
//
// PostgreSQL refuses to run as root, so when the tests run as root the server runs as the
// system user "postgres" (through runuser). Without the server binaries, or without that user
// when needed, the cluster is unavailable and reason() says why, so that the PostgreSQL cases
// can skip with a clear message.
#pragma once

#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTcpServer>
#include <QVersionNumber>
#include <cstdlib>

class PostgresCluster {
  public:
    // The cluster of this test program, started on first use.
    static PostgresCluster& instance();

    bool available() const { return available_; }
    const QString& reason() const { return reason_; }

    // The URL of a new, empty database in the cluster.
    QString newDatabaseUrl();

    ~PostgresCluster();

  private:
    PostgresCluster();
    bool start();

    bool available_ = false;
    QString reason_;
    QString bin_;
    QString folder_;
    int port_ = 0;
    int databases_ = 0;
    bool asPostgresUser_ = false;
};

namespace postgres_cluster_detail {

inline QString findServerBinaries() {
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString& version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFile::exists(bin + QStringLiteral("/initdb")) &&
            QFile::exists(bin + QStringLiteral("/pg_ctl")) && number > bestVersion) {
            best = bin;
            bestVersion = number;
        }
    }
    return best;
}

inline int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace postgres_cluster_detail

inline PostgresCluster& PostgresCluster::instance() {
    static PostgresCluster cluster;
    return cluster;
}

inline PostgresCluster::PostgresCluster() {
    available_ = start();
}

inline bool PostgresCluster::start() {
    bin_ = postgres_cluster_detail::findServerBinaries();
    if (bin_.isEmpty()) {
        reason_ = QStringLiteral(
            "no PostgreSQL server binaries under /usr/lib/postgresql (install the postgresql "
            "package to run the PostgreSQL cases)");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        reason_ = QStringLiteral("the Qt PostgreSQL driver (libqt6sql6-psql) is not installed");
        return false;
    }
    asPostgresUser_ = geteuid() == 0;
    const passwd* postgres = asPostgresUser_ ? getpwnam("postgres") : nullptr;
    if (asPostgresUser_ && !postgres) {
        reason_ = QStringLiteral("running as root and there is no system user \"postgres\"");
        return false;
    }

    char pattern[] = "/tmp/varn-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        reason_ = QStringLiteral("cannot make a folder under /tmp");
        return false;
    }
    folder_ = QString::fromLocal8Bit(pattern);
    if (asPostgresUser_ && chown(pattern, postgres->pw_uid, postgres->pw_gid) != 0) {
        reason_ = QStringLiteral("cannot hand the cluster folder to the user postgres");
        return false;
    }

    auto run = [this](const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList command{bin_ + u'/' + tool};
        command += arguments;
        if (asPostgresUser_) {
            command.prepend(QStringLiteral("--"));
            command.prepend(QStringLiteral("postgres"));
            command.prepend(QStringLiteral("-u"));
            process.start(QStringLiteral("runuser"), command);
        } else {
            process.start(command.takeFirst(), command);
        }
        process.waitForFinished(120000);
        const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!ok)
            reason_ = tool + QStringLiteral(" failed: ") +
                      QString::fromLocal8Bit(process.readAll()).left(400);
        return ok;
    };

    const QString data = folder_ + QStringLiteral("/data");
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("varn"),
              QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--no-sync")}))
        return false;
    port_ = postgres_cluster_detail::freePort();
    const QString options = QStringLiteral(
                                "-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                "-c synchronous_commit=off -c max_connections=300")
                                .arg(port_)
                                .arg(folder_);
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"),
              folder_ + QStringLiteral("/server.log"), QStringLiteral("-w"),
              QStringLiteral("start")}))
        return false;
    return true;
}

inline QString PostgresCluster::newDatabaseUrl() {
    const QString name = QStringLiteral("varn_test_%1_%2").arg(getpid()).arg(++databases_);
    {
        QSqlDatabase admin =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cluster-admin"));
        admin.setHostName(QStringLiteral("127.0.0.1"));
        admin.setPort(port_);
        admin.setUserName(QStringLiteral("varn"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery query(admin);
            // The name is made here from numbers only.
            query.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cluster-admin"));
    return QStringLiteral("postgresql://varn@127.0.0.1:%1/%2").arg(port_).arg(name);
}

inline PostgresCluster::~PostgresCluster() {
    if (folder_.isEmpty()) return;
    if (available_) {
        const std::string stop = (asPostgresUser_ ? "runuser -u postgres -- " : "") +
                                 (bin_ + QStringLiteral("/pg_ctl -D ") + folder_ +
                                  QStringLiteral("/data -m immediate -w stop >/dev/null 2>&1"))
                                     .toStdString();
        [[maybe_unused]] const int stopped = std::system(stop.c_str());
    }
    QDir(folder_).removeRecursively();
}
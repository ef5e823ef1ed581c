// varn-service: the companion schedule service (see ServiceCommandLine for its use).
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QTextStream>

#include "jux_common/classes/core/crypto.h"
#include "service/demo_data.h"
#include "service/schedule_server.h"
#include "service/schedule_store.h"
#include "service/service_command_line.h"

namespace {

void say(const QString& text) {
    std::fprintf(stderr, "varn-service: %s\n", text.toLocal8Bit().constData());
}

int serve(ScheduleStore& store, const ServiceCommandLine& line) {
    // SIGINT and SIGTERM are taken by one waiting thread, which stops the server; every other
    // thread (the server's pool included, created later) inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServerOptions options;
    options.host = line.host.toStdString();
    options.port = line.port;
    options.basePath = line.basePath.toStdString();
    options.basicUser = line.basicUser;
    options.basicPassword = line.basicPassword;
    ScheduleServer server(store, options);
    const int port = server.bind();
    if (line.usesBuildPassword)
        say(
            QStringLiteral("VARN_SERVICE_PASSWORD is not set: using the build's default Basic "
                           "password (loopback only)"));
    say(QStringLiteral("serving on %1:%2, scripts under %3")
            .arg(line.host)
            .arg(port)
            .arg(QString::fromStdString(ScheduleServer::normalisedBasePath(options.basePath))));

    std::thread waiter([&server, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    server.run();
    // The server may also end without a signal (it cannot accept any more); wake the waiter.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    say(QStringLiteral("stopped"));
    return 0;
}

int createAdmin(ScheduleStore& store, const ServiceCommandLine& line) {
    std::string typed;
    std::getline(std::cin, typed);
    if (!typed.empty() && typed.back() == '\r') typed.pop_back();
    const QString password = QString::fromStdString(typed);
    if (password.isEmpty()) {
        say(QStringLiteral("create-admin: the password (first line of standard input) is empty"));
        return 1;
    }
    User user;
    user.email = line.adminEmail;
    user.name = line.adminName;
    // The client scrambles the typed password with the e-mail as key before it sends it; the
    // store keeps a hash of that form.
    user.password = Crypto(user.email).encodeString(password);
    user.admin = true;
    const auto saved = store.save<User>({std::make_shared<const User>(user)});
    say(QStringLiteral("administrator %1 created with ID %2").arg(user.email).arg(saved[0]->id));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    ServiceCommandLine line;
    try {
        std::optional<QString> password;
        if (qEnvironmentVariableIsSet("VARN_SERVICE_PASSWORD"))
            password = qEnvironmentVariable("VARN_SERVICE_PASSWORD");
        line = ServiceCommandLine::parse(arguments, password);
    } catch (const std::invalid_argument& error) {
        say(QString::fromStdString(error.what()));
        std::fprintf(stderr, "%s", ServiceCommandLine::usage().toLocal8Bit().constData());
        return 2;
    }
    if (line.command == ServiceCommandLine::Command::Help) {
        std::printf("%s", ServiceCommandLine::usage().toLocal8Bit().constData());
        return 0;
    }

    try {
        ScheduleStore store(line.database);
        switch (line.command) {
            case ServiceCommandLine::Command::CreateAdmin:
                return createAdmin(store, line);
            case ServiceCommandLine::Command::SeedDemo:
                if (DemoData::seed(store, DateTime::now())) {
                    say(QStringLiteral("demo data loaded; accounts %1 and %2 (passwords in the "
                                       "README)")
                            .arg(QString::fromUtf8(DemoData::kResident.email),
                                 QString::fromUtf8(DemoData::kAdministrator.email)));
                } else {
                    say(QStringLiteral("the database already holds data; demo data not loaded"));
                }
                return 0;
            case ServiceCommandLine::Command::Serve:
                return serve(store, line);
            case ServiceCommandLine::Command::Help:
                break;
        }
    } catch (const ServiceError& error) {
        say(error.message);
        return 1;
    } catch (const std::exception& error) {
        say(QString::fromStdString(error.what()));
        return 1;
    }
    return 0;
}

// ClientSession: what the client commands of varnctl share. It opens the local store and builds
// the same objects as the program (HttpDataSource, AppRepository, AppBloc) from the global
// options, hands the state machine the catalogue of the chosen language, and runs one event at a
// time to its end, so that every command behaves exactly as the program's screens do.
//
// Settings: the store folder is --data-dir or the program's application-support folder; the
// service URL and Basic user are --service-url and --service-user or the build settings; the
// Basic password comes from the environment variable VARNCTL_SERVICE_PASSWORD when it is set,
// else from the build settings; it never travels on the command line and is never printed.
//
// A service on this machine (localhost, 127.0.0.0/8, ::1) is reached without asking the
// platform's connectivity service first: a loopback service needs no network.
//
// Differences from the program: the pauses of the splash and of the login and registration
// screens are left out (they pace the screens, not the service), and no reminders are planned
// (as on every desktop).
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "app/blocs/app_bloc.h"
#include "app/repositories/app_repository.h"
#include "jux_common/extensions/object.h"
#include "tools/varnctl/command.h"

namespace varnctl {

class ClientSession {
  public:
    using StatePtr = std::shared_ptr<const AppState>;

    // Opens the store and builds the objects; null with `error` set when the store cannot be
    // opened (for example while the program has it open).
    static std::unique_ptr<ClientSession> open(const GlobalOptions& options, QString& error);
    ~ClientSession();

    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    AppBloc& bloc() { return *bloc_; }
    AppRepository& repository() { return *repository_; }
    const AppLocalizations& localizations() const { return localizations_; }

    // Adds the event, hands every state to `onState` as it is delivered, waits until every
    // handler has ended and returns the states delivered meanwhile, in order.
    std::vector<StatePtr> run(std::shared_ptr<const AppEvent> event,
                              const std::function<void(const StatePtr&)>& onState = {});

    // The current user from the local store; null when nobody is logged in.
    RecordPtr<User> currentUser();

    // Runs a task to its end while processing events; its error is rethrown.
    template <class T>
    static T wait(QCoro::Task<T> task);

  private:
    ClientSession(const GlobalOptions& options, const AppLocalizations& localizations);

    const AppLocalizations& localizations_;
    std::unique_ptr<HttpDataSource> dataSource_;
    std::unique_ptr<AppRepository> repository_;
    std::unique_ptr<AppBloc> bloc_;
};

// The last state of `states` of one of the kinds, or null.
template <class... Kinds>
const AppState* lastOf(const std::vector<ClientSession::StatePtr>& states) {
    for (auto it = states.rbegin(); it != states.rend(); ++it)
        if (ObjExt::isA<Kinds...>(**it)) return it->get();
    return nullptr;
}

// The user's password from standard input, without its final line break (none: empty).
QString readPassword();

// The message printed when a handler ended without a final state (an error written to the
// debug output), and the common refusal when nobody is logged in.
inline constexpr const char* kNoOutcome =
    "varnctl: the operation ended without a result (see the messages above)\n";
inline constexpr const char* kNotLoggedIn = "varnctl: nobody is logged in (varnctl login EMAIL)\n";

template <class T>
T ClientSession::wait(QCoro::Task<T> task) {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
    bool done = false;
    auto body = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result = co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    QCoro::Task<> running = body();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

}  // namespace varnctl

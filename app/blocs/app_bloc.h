// AppBloc: the one application state machine. Screens add events; for each event its handler
// runs, calls AppRepository and the schedule queries, and emits states, as a rule first an
// in-progress state, then a successful or a failed one.
//
// What a caller may rely on:
//  - add(event) starts the event's handler at once: the handler runs up to its first wait
//    before add returns. Handlers run concurrently on the one thread and interleave at every
//    wait (the service, the store, the pauses); an earlier handler of the same kind still
//    waiting does not hold back a later one. Nothing is locked.
//  - Every emitted state reaches every listener of stateChanged, in the order emitted, whichever
//    handler emitted it. A listener that adds an event from inside its slot does not reorder
//    delivery: states emitted meanwhile are queued and delivered once the current state has
//    reached every listener. Connect directly (the default on the one thread); states have no
//    value equality, so equal states are each delivered.
//  - state() is the state emitted last (AppInitial at first), also while it is being delivered.
//  - Fixed texts that the handlers word themselves come from the catalogue handed over by the
//    last TranslationEvent, which also goes on to AppRepository; before it they are empty.
//  - Failed states carry "the text of an error": a RepositoryError's message, for any other
//    error its what(). An error that a handler does not turn into a state ends the handler with
//    one line on the debug output (category "varn.blocs") and leaves the last state current;
//    nothing ever reaches Qt's event loop.
//  - The pauses (5 seconds at the splash, 3 seconds before a login or a registration) are
//    constructor parameters, for tests.
//  - The repository (and the catalogue editions) must outlive the bloc. The bloc itself may be
//    destroyed while handlers still wait: they then run to their end without emitting.
#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <chrono>
#include <deque>
#include <memory>

#include "app/blocs/app_event.h"
#include "app/blocs/app_state.h"

class AppRepository;
class NotificationManager;

Q_DECLARE_LOGGING_CATEGORY(lcBlocs)

namespace blocs_detail {
class AppBlocCore;
}

class AppBloc : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kSplashPause{5000};
    static constexpr std::chrono::milliseconds kAccountPause{3000};

    // Starts in AppInitial with one handler per event kind. `notifications` is the manager that
    // recalculateNotifications uses (the program-wide one when null).
    explicit AppBloc(AppRepository& repository,
                     std::chrono::milliseconds splashPause = kSplashPause,
                     std::chrono::milliseconds accountPause = kAccountPause,
                     NotificationManager* notifications = nullptr, QObject* parent = nullptr);
    ~AppBloc() override;

    AppBloc(const AppBloc&) = delete;
    AppBloc& operator=(const AppBloc&) = delete;

    // Starts the handler of the event's kind. A null event, or a kind outside AppEventKinds,
    // is refused with a line on the debug output.
    void add(std::shared_ptr<const AppEvent> event);

    // add(std::make_shared<const Event>(arguments...)).
    template <class Event, class... Arguments>
    void add(Arguments&&... arguments) {
        static_assert(isAppEventKind<Event>, "not an event kind of the catalogue");
        add(std::shared_ptr<const AppEvent>(
            std::make_shared<const Event>(std::forward<Arguments>(arguments)...)));
    }

    // The state emitted last.
    std::shared_ptr<const AppState> state() const;

    // The number of handlers started and not yet ended (tests wait for 0).
    int runningHandlers() const;

    // Plans the reminders of the current user anew (see NotificationManager); its errors reach
    // the caller.
    QCoro::Task<> recalculateNotifications();

  signals:
    void stateChanged(std::shared_ptr<const AppState> state);
    // A handler has ended, normally or with an error.
    void handlerFinished();

  private:
    friend class blocs_detail::AppBlocCore;

    // Queues the state for delivery and delivers the queue unless a delivery is under way.
    void deliver(std::shared_ptr<const AppState> state);

    std::shared_ptr<blocs_detail::AppBlocCore> core_;
    std::deque<std::shared_ptr<const AppState>> pending_;
    bool delivering_ = false;
};

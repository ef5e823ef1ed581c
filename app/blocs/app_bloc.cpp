/*
 * Turns the app's events into the states its screens show. AppBloc, the QObject, hands each added
 * event to a shared AppBlocCore, which picks a handler by the event's dynamic type and runs it as
 * a coroutine under run(). Handlers read and write through AppRepository, usually reading a kind's
 * timestamp first and then fetching with it, and build schedules from the local copy. Each result
 * goes out through emitState, which records it as the current state and passes it to
 * AppBloc::deliver, which queues it and emits stateChanged in order. The core outlives the bloc
 * while handlers still run, and detach() in the destructor cuts the link. Texts in states come
 * from the catalogue set by the last TranslationEvent and stay empty until one is handled.
 */
#include "app/blocs/app_bloc.h"

#include <QCoro/QCoroTimer>
#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <typeindex>
#include <unordered_map>

#include "app/classes/notification_manager.h"
#include "app/models/compare.h"
#include "app/repositories/app_repository.h"
#include "jux_common/classes/core/crypto.h"

// Every warning and info line of the dispatcher and the handlers goes to this category.
Q_LOGGING_CATEGORY(lcBlocs, "varn.blocs")

// Coding rule for the handlers below: every task is put into a named variable before it is
// awaited, and so is every argument that has a destructor. GCC 12 can destroy temporaries that
// live inside a co_await expression twice.

namespace blocs_detail {
namespace {

// The text of an error: a RepositoryError's message, otherwise the error's what().
QString errorText(const std::exception_ptr& error) {
    // Rethrowing is the only way to see the type inside an exception_ptr. The catch clauses are
    // tried in order, so a RepositoryError yields its message field whatever else it derives from.
    try {
        std::rethrow_exception(error);
    } catch (const RepositoryError& e) {
        return e.message;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Reached only for thrown values that do not derive from std::exception.
        return QStringLiteral("unknown error");
    }
}

// The one record of `records` with this id; null when there is none or more than one.
template <class R>
RecordPtr<R> theOne(const RecordList<R>& records, int64_t id) {
    // Example: with ids [3, 5, 3], id 5 gives that record, id 3 gives null at its second match,
    // and id 7 gives null because nothing matched.
    RecordPtr<R> found;
    for (const RecordPtr<R>& record : records) {
        if (record->id != id) continue;
        // A second match makes the result null at once, so duplicates are never resolved by
        // picking one.
        if (found) return nullptr;
        found = record;
    }
    return found;
}

// Moves a plain record into the shared, const RecordPtr form in which records are passed around
// and stored in states.
template <class R>
RecordPtr<R> share(R record) {
    return std::make_shared<const R>(std::move(record));
}

}  // namespace

// Everything the handlers use lives here rather than in the QObject, and every running handler
// holds a reference to it: a handler still waiting when the bloc is destroyed then finishes on
// this object, emitting nowhere, instead of touching a destroyed bloc.
class AppBlocCore : public std::enable_shared_from_this<AppBlocCore> {
  public:
    // The core must already be owned by a shared_ptr before start() is called, because run() takes
    // a reference to it with shared_from_this().
    AppBlocCore(AppBloc* owner, AppRepository& repository, std::chrono::milliseconds splashPause,
                std::chrono::milliseconds accountPause, NotificationManager& notifications)
        : owner(owner),
          repository(repository),
          notifications(notifications),
          splashPause(splashPause),
          accountPause(accountPause) {
        // Fills handlers_ with one entry per event kind in the AppEventKinds list.
        registerHandlers(AppEventKinds{});
    }

    // A raw pointer. emitState and run check it before every use, and detach() sets it to null.
    AppBloc* owner;  // null once the bloc is gone
    AppRepository& repository;
    NotificationManager& notifications;
    const std::chrono::milliseconds splashPause;
    const std::chrono::milliseconds accountPause;
    // Set by each TranslationEvent and also handed to the repository. While it is null, text()
    // returns empty strings.
    const AppLocalizations* localizations = nullptr;
    // Starts as AppInitial. Every emitState replaces it, including after detach(), so state()
    // keeps reflecting the last emitted state.
    std::shared_ptr<const AppState> state = std::make_shared<const AppInitial>();
    // The number of handlers between entering and leaving run(); runningHandlers() reports it.
    int running = 0;

    // Looks up the handler for the event's dynamic type and starts it as a root task. Null and
    // unknown events are only logged.
    void start(std::shared_ptr<const AppEvent> event);
    // Forgets the bloc: later states go nowhere; handlers under way run on to their end.
    void detach();

    // Plans reminders from the local repository through the NotificationManager given at
    // construction.
    QCoro::Task<> recalculateNotifications();

    // One kind brought up to date, its records read and dropped (a step of the synchronisation).
    template <auto Timestamp, auto Fetch>
    QCoro::Task<> bringUpToDate();

  private:
    using Handler = QCoro::Task<> (AppBlocCore::*)(std::shared_ptr<const AppEvent>);

    // The fold expression emplaces one entry per type. If a type appeared twice in the list,
    // emplace would keep the first entry.
    template <class... Events>
    void registerHandlers(KindList<Events...>) {
        (handlers_.emplace(std::type_index(typeid(Events)), &AppBlocCore::dispatch<Events>), ...);
    }

    // A static cast is enough here: start() finds this entry only when typeid of the event is
    // exactly Event.
    template <class Event>
    QCoro::Task<> dispatch(std::shared_ptr<const AppEvent> event) {
        return handle(std::static_pointer_cast<const Event>(std::move(event)));
    }

    // The root of every handler: counts it, and catches and logs what it does not map.
    QCoro::Task<> run(Handler handler, std::shared_ptr<const AppEvent> event);

    // Builds the state, stores it and delivers it. The static_assert rejects types that are not in
    // the state catalogue.
    template <class State, class... Arguments>
    void emitState(Arguments&&... arguments) {
        static_assert(isAppStateKind<State>, "not a state kind of the catalogue");
        std::shared_ptr<const AppState> next =
            std::make_shared<const State>(std::forward<Arguments>(arguments)...);
        // The state is stored before delivery, so a listener that calls state() inside
        // stateChanged already sees it.
        state = next;
        if (owner) owner->deliver(std::move(next));
    }

    // A fixed text of the catalogue in force; the empty text before the first TranslationEvent.
    QString text(QString (AppLocalizations::*key)() const) const {
        // Calls the catalogue getter through the member-function pointer, e.g.
        // text(&AppLocalizations::progress_saving).
        return localizations ? (localizations->*key)() : QString();
    }

    // One kind brought up to date: its fetch operation with the time of its timestamp operation.
    template <class R>
    QCoro::Task<RecordList<R>> refresh(
        QCoro::Task<DateTime> (AppRepository::*timestamp)(),
        QCoro::Task<RecordList<R>> (AppRepository::*fetch)(DateTime));

    // The step of the bag and fraction editors: the edited record saved, when there is one (a
    // failure is shown and the list is loaded all the same), then the kind's list brought up to
    // date and shown in its natural order.
    template <class InProgress, class Successful, class Failed, class R>
    QCoro::Task<> saveAndList(RecordPtr<R> edited,
                              QCoro::Task<RecordPtr<R>> (AppRepository::*save)(RecordPtr<R>),
                              QCoro::Task<DateTime> (AppRepository::*timestamp)(),
                              QCoro::Task<RecordList<R>> (AppRepository::*fetch)(DateTime));

    // The schedule of a location, from the local copy.
    QCoro::Task<Schedule> scheduleOf(int64_t locationID);
    // The schedule of the current user's location.
    QCoro::Task<Schedule> userSchedule();
    // Throws ScheduleError when no user is stored. It never returns null.
    QCoro::Task<RecordPtr<User>> requireCurrentUser();

    // Shared by login and registration. The three state kinds are chosen by the caller, and the
    // flag picks the service call.
    template <class InProgress, class Successful, class Failed>
    QCoro::Task<> account(RecordPtr<User> typed, bool registration);

    // One overload per event kind. dispatch<Event> picks it through the static type of the cast
    // pointer.
    QCoro::Task<> handle(std::shared_ptr<const SplashEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const TranslationEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const LoginEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const RegistrationEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const LogoutEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const DeleteAccountEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const MainScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const SettingsDialogEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const SynchronizationEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const LocationsEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const NextTermsScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const PrevTermsScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const BagListScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const ConfirmationEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const EditTermsScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const UsersScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const EditLocationsScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const EditFractionsScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const EditBagsScreenEvent> event);
    QCoro::Task<> handle(std::shared_ptr<const EditLocationBagsScreenEvent> event);

    // Keys are exact dynamic types. A type derived from a registered event kind has no entry of
    // its own.
    std::unordered_map<std::type_index, Handler> handlers_;
    // The root tasks started; finished ones are dropped at the next start.
    std::vector<QCoro::Task<>> tasks_;
};

// Events come from AppBloc::add and may arrive while earlier handlers are still suspended; each
// one gets its own root task.
void AppBlocCore::start(std::shared_ptr<const AppEvent> event) {
    if (!event) {
        qCWarning(lcBlocs) << "AppBloc: a null event was added";
        return;
    }
    // typeid on the dereferenced pointer gives the dynamic type of the event, which is the key the
    // handlers were registered under.
    const auto found = handlers_.find(std::type_index(typeid(*event)));
    if (found == handlers_.end()) {
        qCWarning(lcBlocs).noquote() << "AppBloc: no handler for" << event->kindName();
        return;
    }
    // Drops finished tasks before adding a new one, so the vector holds only unfinished tasks plus
    // the newest.
    std::erase_if(tasks_, [](const QCoro::Task<>& task) { return task.isReady(); });
    // The handler pointer and the event are moved into run(), which owns the error handling and
    // the count of running handlers.
    QCoro::Task<> task = run(found->second, std::move(event));
    tasks_.push_back(std::move(task));
}

// After this, emitState still updates state but delivers nothing, and run() no longer emits
// handlerFinished.
void AppBlocCore::detach() {
    owner = nullptr;
    // A task that has not finished lets its coroutine free itself when it ends.
    tasks_.clear();
}

// Wraps one handler. The self reference keeps the core alive while the handler is suspended, even
// after the bloc and its core_ pointer are gone.
QCoro::Task<> AppBlocCore::run(Handler handler, std::shared_ptr<const AppEvent> event) {
    // A local, not a parameter: it is released when the body ends, so a finished task kept in
    // tasks_ does not keep this object alive.
    std::shared_ptr<AppBlocCore> self = shared_from_this();
    // Incremented before the body starts, so runningHandlers() counts a handler from its first
    // step.
    ++running;
    try {
        // The event is passed by copy so that it is still alive for kindName() in the catch
        // clause.
        QCoro::Task<> body = (this->*handler)(event);
        co_await body;
    } catch (...) {
        // Errors the handler does not turn into a state end up here. The screen then stays on
        // whatever state was emitted last, often a progress state.
        qCWarning(lcBlocs).noquote()
            << "AppBloc:" << event->kindName()
            << "ended with an error:" << errorText(std::current_exception());
    }
    // Reached on both paths, because the catch clause swallows the error, so the count always goes
    // back down.
    --running;
    // Emitted only after the count drops, so a listener sees runningHandlers() without this
    // handler.
    if (owner) Q_EMIT owner->handlerFinished();
}

// Wrapped as a member so that handlers and AppBloc::recalculateNotifications share one path.
QCoro::Task<> AppBlocCore::recalculateNotifications() {
    QCoro::Task<> recalculation =
        notifications.recalculateNotifications(repository.localRepository());
    co_await recalculation;
}

template <class R>
QCoro::Task<RecordList<R>> AppBlocCore::refresh(
    QCoro::Task<DateTime> (AppRepository::*timestamp)(),
    QCoro::Task<RecordList<R>> (AppRepository::*fetch)(DateTime)) {
    // The timestamp is read first and its value is passed to the fetch, so the fetch is always
    // given the time the repository reports for that kind.
    QCoro::Task<DateTime> readTimestamp = (repository.*timestamp)();
    const DateTime since = co_await readTimestamp;
    QCoro::Task<RecordList<R>> fetchRecords = (repository.*fetch)(since);
    RecordList<R> records = co_await fetchRecords;
    co_return records;
}

template <auto Timestamp, auto Fetch>
QCoro::Task<> AppBlocCore::bringUpToDate() {
    // The records are only awaited and then dropped. The step exists so the synchronisation can
    // run each kind's timestamp-then-fetch pair in turn.
    auto step = refresh(Timestamp, Fetch);
    auto records = co_await step;
    static_cast<void>(records);
}

// Builds the schedule from the local repository only; no service call is made here.
QCoro::Task<Schedule> AppBlocCore::scheduleOf(int64_t locationID) {
    QCoro::Task<Schedule> build =
        Schedule::createSchedule(repository.localRepository(), locationID);
    Schedule schedule = co_await build;
    co_return schedule;
}

QCoro::Task<RecordPtr<User>> AppBlocCore::requireCurrentUser() {
    QCoro::Task<RecordPtr<User>> read = repository.getCurrentUser();
    RecordPtr<User> user = co_await read;
    // The error travels to the calling handler, which either maps it to a failed state or lets
    // run() log it.
    if (!user) throw ScheduleError("there is no current user");
    co_return user;
}

QCoro::Task<Schedule> AppBlocCore::userSchedule() {
    QCoro::Task<RecordPtr<User>> read = requireCurrentUser();
    const RecordPtr<User> user = co_await read;
    // The location id is optional on the user. An empty one is an error here rather than an empty
    // schedule.
    if (!user->locationID) throw ScheduleError("the current user has no location");
    QCoro::Task<Schedule> build = scheduleOf(*user->locationID);
    Schedule schedule = co_await build;
    co_return schedule;
}

// --- Start-up, language, account ---

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const SplashEvent>) {
    // Flow: a progress state, the pause, the current user, and then, only when a user exists, the
    // locations and a check that the service answers.
    emitState<SplashScreenInProgress>();
    std::optional<QString> failure;
    bool hasUser = false;
    bool isAlive = false;
    bool hasLocation = false;
    try {
        // The pause comes first, so the splash shows for at least splashPause even when everything
        // after it is quick.
        QCoro::Task<> pause = QCoro::sleepFor(splashPause);
        co_await pause;
        QCoro::Task<RecordPtr<User>> readUser = repository.getCurrentUser();
        const RecordPtr<User> user = co_await readUser;
        hasUser = user != nullptr;
        // Without a stored user, neither the locations nor the service check are requested.
        if (hasUser) {
            QCoro::Task<RecordList<Location>> readLocations =
                refresh(&AppRepository::getLocationsTimestamp, &AppRepository::getLocations);
            const RecordList<Location> locations = co_await readLocations;
            // True only when the user has a location id and exactly one stored location carries
            // it. A location that is stored twice counts as none.
            hasLocation = user->locationID && theOne(locations, *user->locationID) != nullptr;
            QCoro::Task<bool> askService = repository.isAlive();
            isAlive = co_await askService;
        }
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // There are three outcomes. An error gives a failure with its text, no user gives a failure
    // without text, and otherwise both flags are reported.
    if (failure)
        emitState<SplashScreenFailed>(*failure);
    else if (!hasUser)
        emitState<SplashScreenFailed>();
    else
        emitState<SplashScreenSuccessful>(isAlive, hasLocation);
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const TranslationEvent> event) {
    // Only the address is kept, and the repository is given the same pointer.
    localizations = &event->localizations;
    repository.setLocalizations(localizations);
    co_return;
}

template <class InProgress, class Successful, class Failed>
QCoro::Task<> AppBlocCore::account(RecordPtr<User> typed, bool registration) {
    // The progress state and the pause come before the try, so the pause always runs and cannot
    // fail into a Failed state.
    emitState<InProgress>();
    QCoro::Task<> pause = QCoro::sleepFor(accountPause);
    co_await pause;
    std::optional<QString> failure;
    try {
        // The password leaves the device scrambled, keyed by the e-mail; the typed text is not
        // kept anywhere.
        const Crypto crypto(typed->email);
        const RecordPtr<User> scrambled =
            share(typed->copyWith({.password = crypto.encodeString(typed->password)}));
        QCoro::Task<RecordPtr<User>> call =
            registration ? repository.registerUser(scrambled) : repository.login(scrambled);
        const RecordPtr<User> answer = co_await call;
        // A null answer or an id of 0 counts as a failure with the localized server error text.
        // Only a real id is stored as the current user.
        if (answer && answer->id != 0) {
            QCoro::Task<> store = repository.setCurrentUser(answer);
            co_await store;
        } else {
            failure = text(&AppLocalizations::server_response_error);
        }
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (failure)
        emitState<Failed>(*failure);
    else
        emitState<Successful>();
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const LoginEvent> event) {
    // false selects repository.login in account().
    QCoro::Task<> body = account<LoginInProgress, LoginSuccessful, LoginFailed>(event->user, false);
    co_await body;
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const RegistrationEvent> event) {
    QCoro::Task<> body =
        account<RegistrationInProgress, RegistrationSuccessful, RegistrationFailed>(event->user,
                                                                                    true);
    // true selects repository.registerUser in account().
    co_await body;
}

// There is no try here. If deleteCurrentUser throws, run() logs the error and LogoutSuccessful is
// never emitted.
QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const LogoutEvent>) {
    emitState<LogoutInProgress>();
    QCoro::Task<> forget = repository.deleteCurrentUser();
    co_await forget;
    emitState<LogoutSuccessful>();
}

// The failed state carries no text; the reason is only written to the info log.
QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const DeleteAccountEvent>) {
    emitState<DeleteAccountInProgress>();
    bool failed = false;
    try {
        QCoro::Task<> deletion = repository.deleteAccount();
        co_await deletion;
    } catch (...) {
        qCInfo(lcBlocs).noquote() << "AppBloc: account deletion failed:"
                                  << errorText(std::current_exception());
        failed = true;
    }
    if (failed)
        emitState<DeleteAccountFailed>();
    else
        emitState<DeleteAccountSuccessful>();
}

// --- Main screen and settings ---

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const MainScreenEvent>) {
    // There is no try. An error from userSchedule, such as no user or no location, leaves the
    // screen on MainScreenInProgress and is logged by run().
    emitState<MainScreenInProgress>();
    QCoro::Task<Schedule> build = userSchedule();
    Schedule schedule = co_await build;
    emitState<MainScreenSuccessful>(std::move(schedule));
}

// Stores the edited user and then shows the schedule of that user's location, as given in the
// event rather than as read back.
QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const SettingsDialogEvent> event) {
    emitState<MainScreenInProgress>();
    std::optional<QString> failure;
    try {
        QCoro::Task<> store = repository.setCurrentUser(event->user);
        co_await store;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // The handler goes on after emitting the failure, so a failed save can be followed by
    // MainScreenSuccessful built from the event's user.
    if (failure) emitState<MainScreenFailed>(*failure);

    // The check uses the event's user. Throwing here ends the handler, and run() logs the error.
    if (!event->user->locationID) throw ScheduleError("the user has no location");
    QCoro::Task<Schedule> build = scheduleOf(*event->user->locationID);
    Schedule schedule = co_await build;

    // The settings are saved and the schedule is built: a failed reminder plan must not keep
    // them off the screen, so it is only written to the debug output.
    try {
        // Reminders are planned only after the schedule is built, so their failure cannot block
        // the successful state below.
        QCoro::Task<> recalculation = recalculateNotifications();
        co_await recalculation;
    } catch (...) {
        qCWarning(lcBlocs).noquote()
            << "AppBloc: reminders not planned:" << errorText(std::current_exception());
    }
    emitState<MainScreenSuccessful>(std::move(schedule));
}

// --- Synchronisation ---

// The kinds in the order in which a synchronisation brings them up to date; the progress is
// k/9 after the k-th. (A table at namespace scope: GCC 12 mishandles static locals and loop
// variables declared inside coroutine bodies.)
using SynchronizationStep = QCoro::Task<> (AppBlocCore::*)();
// Eight steps, each an instantiation of bringUpToDate with the timestamp and fetch members of one
// kind.
const SynchronizationStep kSynchronizationSteps[] = {
    &AppBlocCore::bringUpToDate<&AppRepository::getUsersTimestamp, &AppRepository::getUsers>,
    &AppBlocCore::bringUpToDate<&AppRepository::getBagsTimestamp, &AppRepository::getBags>,
    &AppBlocCore::bringUpToDate<&AppRepository::getConfirmationsTimestamp,
                                &AppRepository::getConfirmations>,
    &AppBlocCore::bringUpToDate<&AppRepository::getFractionsTimestamp,
                                &AppRepository::getFractions>,
    &AppBlocCore::bringUpToDate<&AppRepository::getLocationBagFractionsTimestamp,
                                &AppRepository::getLocationBagFractions>,
    &AppBlocCore::bringUpToDate<&AppRepository::getLocationBagTermsTimestamp,
                                &AppRepository::getLocationBagTerms>,
    &AppBlocCore::bringUpToDate<&AppRepository::getLocationsTimestamp,
                                &AppRepository::getLocations>,
    &AppBlocCore::bringUpToDate<&AppRepository::getTermsTimestamp, &AppRepository::getTerms>,
};
// Derived from the table, so adding a kind changes the loop bound of the synchronisation without
// further edits.
constexpr std::size_t kSynchronizationStepCount = std::size(kSynchronizationSteps);

// The member pointer is read into a variable before the call: GCC 12's bounds check garbles the
// index of `(object.*table[i])()`.
QCoro::Task<> synchronizationStep(AppBlocCore& core, std::size_t index) {
    // index must be below kSynchronizationStepCount. The caller's loop guarantees this.
    const SynchronizationStep step = kSynchronizationSteps[index];
    return (core.*step)();
}

// Every error up to and including the reminder planning becomes SynchronizationFailed. Nothing
// here escapes to run().
QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const SynchronizationEvent>) {
    // Counts the finished steps. It is declared before the try because the progress value is
    // derived from it.
    std::size_t done = 0;
    emitState<SynchronizationInProgress>(0.0);
    std::optional<QString> failure;
    try {
        // Errors here are reported like those of the steps below: the synchronisation screen
        // leaves only on a final state, so an error that ended the handler silently would leave
        // the user on it for good.
        QCoro::Task<RecordPtr<User>> readUser = repository.getCurrentUser();
        const RecordPtr<User> user = co_await readUser;
        QCoro::Task<RecordList<Location>> readLocations =
            refresh(&AppRepository::getLocationsTimestamp, &AppRepository::getLocations);
        const RecordList<Location> locations = co_await readLocations;
        // Computed from a fresh fetch of the locations. A missing user gives false rather than an
        // error.
        const bool hasLocation =
            user && user->locationID && theOne(locations, *user->locationID) != nullptr;

        // The steps run one at a time in table order. A throw stops the loop, and the remaining
        // kinds are not fetched.
        while (done < kSynchronizationStepCount) {
            QCoro::Task<> step = synchronizationStep(*this, done);
            co_await step;
            ++done;
            emitState<SynchronizationInProgress>(static_cast<double>(done) / 9.0);
        }
        // The flag tells whether the user still has to choose a location. It is emitted before the
        // reminders, so a later planning error adds a Failed state after it.
        emitState<SynchronizationSuccessful>(!hasLocation);
        // Reminders are planned only when the user has a valid location, because they depend on
        // its schedule.
        if (hasLocation) {
            QCoro::Task<> recalculation = recalculateNotifications();
            co_await recalculation;
        }
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // This is the single place where the caught error becomes a state.
    if (failure) emitState<SynchronizationFailed>(*failure);
}

// --- Location choice ---

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const LocationsEvent> event) {
    // Either shows the children of a location for browsing, or stores a leaf location as the
    // user's choice.
    emitState<LocationsInProgress>();
    QCoro::Task<RecordList<Location>> readLocations =
        refresh(&AppRepository::getLocationsTimestamp, &AppRepository::getLocations);
    const RecordList<Location> locations = co_await readLocations;

    // The event's location is offered when exactly one stored location has its id. Otherwise a
    // synthetic root is offered, with id 0, no icon and the localized root name.
    RecordPtr<Location> offered =
        event->locationID ? theOne(locations, *event->locationID) : nullptr;
    if (!offered) {
        Location root;
        root.id = 0;
        root.icon = QString();
        root.name = text(&AppLocalizations::location_root);
        offered = share(std::move(root));
    }
    RecordList<Location> children;
    // Compares the optional parentID with the event's optional id. With no id in the event, the
    // locations whose parent compares equal to the empty value are taken.
    for (const RecordPtr<Location>& location : locations)
        if (location->parentID == event->locationID) children.push_back(location);

    // A current user is required even for browsing. Without one, ScheduleError ends the handler
    // and run() logs it.
    QCoro::Task<RecordPtr<User>> readUser = requireCurrentUser();
    const RecordPtr<User> user = co_await readUser;

    // A location with children is shown as a list, and nothing is stored.
    if (!children.empty()) {
        emitState<LocationsSuccessful>(share(offered->copyWith({.childrens = children})));
        co_return;
    }
    // With no children and no id, there is nothing to pick.
    if (!event->locationID) {
        emitState<LocationFailed>();
        co_return;
    }
    // Takes the first stored location with the id, unlike theOne, so duplicate ids still allow a
    // pick.
    const auto picked = std::find_if(locations.begin(), locations.end(),
                                     [&](const auto& l) { return l->id == *event->locationID; });
    if (picked == locations.end())
        throw ScheduleError("location " + std::to_string(*event->locationID) + " is not stored");
    const RecordPtr<User> changed =
        share(user->copyWith({.locationID = (*picked)->id, .location = *picked}));
    QCoro::Task<> store = repository.setCurrentUser(changed);
    co_await store;
    // The choice is already stored. A planning error is only logged, so that LocationChanged still
    // follows.
    try {
        QCoro::Task<> recalculation = recalculateNotifications();
        co_await recalculation;
    } catch (...) {
        qCWarning(lcBlocs).noquote()
            << "AppBloc: reminders not planned:" << errorText(std::current_exception());
    }
    emitState<LocationChanged>();
}

// --- Term lists and the bag list ---

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const NextTermsScreenEvent>) {
    emitState<NextTermsScreenInProgress>();
    QCoro::Task<Schedule> build = userSchedule();
    const Schedule schedule = co_await build;
    // Both list handlers rebuild the whole schedule and then show one part of it. Errors go to
    // run()'s log.
    emitState<NextTermsScreenSuccessful>(schedule.getNextTerms());
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const PrevTermsScreenEvent>) {
    emitState<PrevTermsScreenInProgress>();
    QCoro::Task<Schedule> build = userSchedule();
    const Schedule schedule = co_await build;
    emitState<PrevTermsScreenSuccessful>(schedule.getPreviousTerms());
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const BagListScreenEvent> event) {
    emitState<BagListScreenInProgress>();
    QCoro::Task<Schedule> build = userSchedule();
    const Schedule schedule = co_await build;
    // term must be set on the event; its id selects the details shown.
    emitState<BagListScreenSuccessful>(schedule.getTermDetails(event->term->id));
}

// Saves the quantity of one bag on one term for the current user, then reloads the bag list
// whatever happened.
QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const ConfirmationEvent> event) {
    emitState<BagListScreenInProgress>();
    QCoro::Task<RecordPtr<User>> readUser = requireCurrentUser();
    const RecordPtr<User> user = co_await readUser;

    // Every error on the way to the save (fetching the collections and the confirmations, the
    // save itself) is reported as a failed save: the list is loaded again below in every case,
    // so the screen never stays on its progress state.
    std::optional<QString> failure;
    try {
        QCoro::Task<RecordList<LocationBagTerm>> readCollections = refresh(
            &AppRepository::getLocationBagTermsTimestamp, &AppRepository::getLocationBagTerms);
        const RecordList<LocationBagTerm> collections = co_await readCollections;
        RecordPtr<LocationBagTerm> collection;
        int matches = 0;
        // Exactly one collection may match the user's location, the term and the bag. Zero or
        // several give the localized count error, and nothing is saved.
        for (const RecordPtr<LocationBagTerm>& c : collections) {
            if (c->locationID == user->locationID && c->termID == event->term->id &&
                c->bagID == event->bag->id) {
                collection = c;
                ++matches;
            }
        }
        if (matches != 1) {
            failure = text(&AppLocalizations::bags_count_error);
        } else {
            QCoro::Task<RecordList<Confirmation>> readConfirmations = refresh(
                &AppRepository::getConfirmationsTimestamp, &AppRepository::getConfirmations);
            const RecordList<Confirmation> confirmations = co_await readConfirmations;
            RecordPtr<Confirmation> existing;
            int found = 0;
            for (const RecordPtr<Confirmation>& c : confirmations) {
                // Example: one earlier confirmation of this user updates its qty. With none, or
                // with two, a new confirmation with id 0 is sent instead.
                if (c->locationBagTermID == collection->id && c->userID == user->id) {
                    existing = c;
                    ++found;
                }
            }
            RecordPtr<Confirmation> confirmation;
            if (found == 1) {
                confirmation = share(existing->copyWith({.qty = event->qty}));
            } else {
                Confirmation created;
                created.id = 0;
                created.locationBagTermID = collection->id;
                created.qty = event->qty;
                created.userID = user->id;
                confirmation = share(std::move(created));
            }
            QCoro::Task<RecordPtr<Confirmation>> save = repository.setConfirmation(confirmation);
            const RecordPtr<Confirmation> saved = co_await save;
            static_cast<void>(saved);
        }
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // The failure is shown, and the list is then reloaded, so the failed state is followed by
    // progress and success states.
    if (failure) emitState<BagListScreenFailed>(*failure);

    emitState<BagListScreenInProgress>();
    QCoro::Task<Schedule> build = userSchedule();
    const Schedule schedule = co_await build;
    emitState<BagListScreenSuccessful>(schedule.getTermDetails(event->term->id));
}

// --- Administration ---

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const EditTermsScreenEvent> event) {
    // Saving happens only for a non-empty list of terms. A null or empty list just reloads the
    // editor.
    if (event->terms && !event->terms->empty()) {
        std::optional<QString> failure;
        try {
            emitState<EditTermsScreenInProgress>(text(&AppLocalizations::progress_preparing));
            QCoro::Task<RecordList<Term>> readTerms =
                refresh(&AppRepository::getTermsTimestamp, &AppRepository::getTerms);
            const RecordList<Term> storedTerms = co_await readTerms;
            QCoro::Task<RecordList<LocationBagTerm>> readCollections = refresh(
                &AppRepository::getLocationBagTermsTimestamp, &AppRepository::getLocationBagTerms);
            const RecordList<LocationBagTerm> collections = co_await readCollections;

            // Compares the two dates as moments in time, not by their calendar date alone.
            const auto sameDay = [](const RecordPtr<Term>& a, const RecordPtr<Term>& b) {
                return a->date.isAtSameMomentAs(b->date);
            };
            // The terms of the event whose moment no stored term has; only these are sent to
            // setTerms.
            RecordList<Term> newTerms;
            for (const RecordPtr<Term>& term : *event->terms) {
                const bool stored = std::any_of(storedTerms.begin(), storedTerms.end(),
                                                [&](const auto& s) { return sameDay(s, term); });
                if (!stored) newTerms.push_back(term);
            }
            // The service gives the new days their ids; nothing is sent when every day exists.
            RecordList<Term> known = storedTerms;
            if (!newTerms.empty()) {
                QCoro::Task<RecordList<Term>> saveTerms = repository.setTerms(newTerms);
                const RecordList<Term> savedTerms = co_await saveTerms;
                // known holds the stored terms plus the newly saved ones, so every term of the
                // event can be mapped to a stored id below.
                known.insert(known.end(), savedTerms.begin(), savedTerms.end());
            }

            using Key = std::tuple<int64_t, int64_t, int64_t>;  // location, bag, term
            const auto keyOf = [](const LocationBagTerm& c) {
                return Key{c.locationID, c.bagID, c.termID};
            };
            RecordList<LocationBagTerm> saveList;
            for (const RecordPtr<Term>& term : *event->terms) {
                RecordPtr<Term> storedTerm;
                int matches = 0;
                for (const RecordPtr<Term>& candidate : known) {
                    if (sameDay(candidate, term)) {
                        storedTerm = candidate;
                        ++matches;
                    }
                }
                // Every event term must map to exactly one known term. Otherwise the whole edit
                // fails before anything is saved for the collections.
                if (matches != 1)
                    throw ScheduleError("no single stored term on " +
                                        term->date.toIso8601().toStdString());

                std::set<Key> existingKeys;
                RecordList<LocationBagTerm> existing;
                for (const RecordPtr<LocationBagTerm>& c : collections) {
                    // Existing collections of this location for the stored term. Their keys mark
                    // what need not be sent again.
                    if (c->locationID == event->locationID && c->termID == storedTerm->id) {
                        existing.push_back(c);
                        existingKeys.insert(keyOf(*c));
                    }
                }
                std::set<Key> wantedKeys;
                RecordList<LocationBagTerm> wanted;
                // One wanted collection per bag of the event term, each with id 0 so the service
                // creates it.
                for (const RecordPtr<Bag>& bag : term->bags) {
                    LocationBagTerm collection;
                    collection.id = 0;
                    collection.locationID = event->locationID;
                    collection.bagID = bag->id;
                    collection.termID = storedTerm->id;
                    wantedKeys.insert(keyOf(collection));
                    wanted.push_back(share(std::move(collection)));
                }
                // Example: existing bags {1, 2} and wanted bags {2, 3} send bag 1 marked as
                // deleted and a new bag 3. Bag 2 is left untouched.
                for (const RecordPtr<LocationBagTerm>& c : existing) {
                    if (wantedKeys.contains(keyOf(*c))) continue;
                    LocationBagTerm removed = *c;
                    removed.deleted = true;
                    saveList.push_back(share(std::move(removed)));
                }
                for (const RecordPtr<LocationBagTerm>& c : wanted)
                    if (!existingKeys.contains(keyOf(*c))) saveList.push_back(c);
            }

            emitState<EditTermsScreenInProgress>(text(&AppLocalizations::progress_saving));
            // One save call covers every term. The list is empty when nothing changed.
            QCoro::Task<RecordList<LocationBagTerm>> saveCollections =
                repository.setLocationBagTerms(saveList);
            const RecordList<LocationBagTerm> saved = co_await saveCollections;
            static_cast<void>(saved);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        // The failure carries the event's own terms and bags, so the editor can show what was
        // entered.
        if (failure) emitState<EditTermsScreenFailed>(event->terms, event->bags, *failure);
    }

    // The editor is reloaded from the schedule of the event's location, after a failed save as
    // well.
    emitState<EditTermsScreenInProgress>(text(&AppLocalizations::progress_loading));
    QCoro::Task<Schedule> build = scheduleOf(event->locationID);
    const Schedule schedule = co_await build;
    emitState<EditTermsScreenSuccessful>(schedule.getTerms(), schedule.getBags());
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const UsersScreenEvent> event) {
    // Saves an edited user when the event has one, then lists every user with their location
    // attached.
    emitState<UsersScreenInProgress>(text(&AppLocalizations::progress_saving));
    if (event->user) {
        std::optional<QString> failure;
        try {
            QCoro::Task<RecordPtr<User>> save = repository.setUser(event->user);
            const RecordPtr<User> saved = co_await save;
            static_cast<void>(saved);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        // As in the other editors, the list is loaded after a failed save too.
        if (failure) emitState<UsersScreenFailed>(*failure);
    }

    emitState<UsersScreenInProgress>(text(&AppLocalizations::progress_loading));
    QCoro::Task<RecordList<Location>> readLocations =
        refresh(&AppRepository::getLocationsTimestamp, &AppRepository::getLocations);
    const RecordList<Location> locations = co_await readLocations;
    QCoro::Task<RecordList<User>> readUsers =
        refresh(&AppRepository::getUsersTimestamp, &AppRepository::getUsers);
    const RecordList<User> users = co_await readUsers;

    // Example: locations with ids 4, 4 and 7 map 4 to null and 7 to its record, so users of
    // location 4 get no location.
    std::unordered_map<int64_t, RecordPtr<Location>> byId;  // null: the id is not unique
    for (const RecordPtr<Location>& location : locations) {
        const auto [it, inserted] = byId.emplace(location->id, location);
        if (!inserted) it->second = nullptr;
    }
    RecordList<User> shown;
    shown.reserve(users.size());
    for (const RecordPtr<User>& user : users) {
        RecordPtr<Location> location;
        if (user->locationID) {
            const auto it = byId.find(*user->locationID);
            if (it != byId.end()) location = it->second;
        }
        // Copies are made so that the fetched records are not changed. A user whose location id is
        // unknown or ambiguous gets a null location.
        User copy = *user;
        copy.location = location;
        shown.push_back(share(std::move(copy)));
    }
    emitState<UsersScreenSuccessful>(std::move(shown));
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const EditLocationsScreenEvent> event) {
    // Saves an edited location when there is one, then lists all locations.
    emitState<EditLocationsScreenInProgress>(text(&AppLocalizations::progress_saving));
    if (event->location) {
        std::optional<QString> failure;
        try {
            QCoro::Task<RecordPtr<Location>> save = repository.setLocation(event->location);
            const RecordPtr<Location> saved = co_await save;
            static_cast<void>(saved);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (failure) emitState<EditLocationsScreenFailed>(*failure);
    }

    emitState<EditLocationsScreenInProgress>(text(&AppLocalizations::progress_loading));
    QCoro::Task<RecordList<Location>> readLocations =
        refresh(&AppRepository::getLocationsTimestamp, &AppRepository::getLocations);
    RecordList<Location> locations = co_await readLocations;
    // The list is sorted in natural order before it is shown. The event's parent is passed through
    // as it was given.
    sortNatural(locations);
    emitState<EditLocationsScreenSuccessful>(event->parent, std::move(locations));
}

template <class InProgress, class Successful, class Failed, class R>
QCoro::Task<> AppBlocCore::saveAndList(
    RecordPtr<R> edited, QCoro::Task<RecordPtr<R>> (AppRepository::*save)(RecordPtr<R>),
    QCoro::Task<DateTime> (AppRepository::*timestamp)(),
    QCoro::Task<RecordList<R>> (AppRepository::*fetch)(DateTime)) {
    // Without an edited record, only the loading part runs.
    if (edited) {
        emitState<InProgress>(text(&AppLocalizations::progress_saving));
        std::optional<QString> failure;
        try {
            QCoro::Task<RecordPtr<R>> saving = (repository.*save)(edited);
            const RecordPtr<R> saved = co_await saving;
            static_cast<void>(saved);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        // The handler does not stop here; the list is still loaded below.
        if (failure) emitState<Failed>(*failure);
    }

    emitState<InProgress>(text(&AppLocalizations::progress_loading));
    QCoro::Task<RecordList<R>> reading = refresh(timestamp, fetch);
    RecordList<R> records = co_await reading;
    sortNatural(records);
    emitState<Successful>(std::move(records));
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const EditFractionsScreenEvent> event) {
    // The fraction editor's states and repository members, plugged into saveAndList.
    QCoro::Task<> step = saveAndList<EditFractionsScreenInProgress, EditFractionsScreenSuccessful,
                                     EditFractionsScreenFailed>(
        event->fraction, &AppRepository::setFraction, &AppRepository::getFractionsTimestamp,
        &AppRepository::getFractions);
    co_await step;
}

QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const EditBagsScreenEvent> event) {
    // The bag editor's states and repository members, plugged into saveAndList.
    QCoro::Task<> step =
        saveAndList<EditBagsScreenInProgress, EditBagsScreenSuccessful, EditBagsScreenFailed>(
            event->bag, &AppRepository::setBag, &AppRepository::getBagsTimestamp,
            &AppRepository::getBags);
    co_await step;
}

// Saves the fractions assigned to one bag at one location, then shows all bags, the location's
// bags and all fractions.
QCoro::Task<> AppBlocCore::handle(std::shared_ptr<const EditLocationBagsScreenEvent> event) {
    using Key = std::tuple<int64_t, int64_t, int64_t>;  // location, bag, fraction
    const auto keyOf = [](const LocationBagFraction& a) {
        return Key{a.locationID, a.bagID, a.fractionID};
    };
    // event->location must be set; only its id is used.
    const int64_t locationID = event->location->id;

    // This editor has no failed state: an error, saving or loading, ends the handler with the
    // screen on its last progress text.
    if (event->bag) {
        emitState<EditLocationBagsScreenInProgress>(text(&AppLocalizations::progress_preparing));
        QCoro::Task<RecordList<LocationBagFraction>> readAssignments =
            refresh(&AppRepository::getLocationBagFractionsTimestamp,
                    &AppRepository::getLocationBagFractions);
        const RecordList<LocationBagFraction> assignments = co_await readAssignments;

        RecordList<LocationBagFraction> existing;
        // Maps the key of each existing assignment to its allowed flag. emplace keeps the first
        // flag when two share a key.
        std::map<Key, bool> existingAllowed;
        for (const RecordPtr<LocationBagFraction>& a : assignments) {
            if (a->locationID == locationID && a->bagID == event->bag->id) {
                existing.push_back(a);
                existingAllowed.emplace(keyOf(*a), a->allowed);
            }
        }
        RecordList<LocationBagFraction> wanted;
        std::map<Key, bool> wantedAllowed;
        // One wanted assignment per fraction of the edited bag, with id 0 and the fraction's own
        // allowed flag.
        for (const RecordPtr<Fraction>& fraction : event->bag->fractions) {
            LocationBagFraction assignment;
            assignment.id = 0;
            assignment.locationID = locationID;
            assignment.bagID = event->bag->id;
            assignment.fractionID = fraction->id;
            assignment.allowed = fraction->allowed;
            wantedAllowed.emplace(keyOf(assignment), assignment.allowed);
            wanted.push_back(share(std::move(assignment)));
        }

        // The save list is built in three passes: existing assignments that are no longer wanted
        // become deletions, wanted ones with no existing match become new records, and matches
        // whose flag differs get a flipped copy.
        RecordList<LocationBagFraction> saveList;
        for (const RecordPtr<LocationBagFraction>& a : existing)
            if (!wantedAllowed.contains(keyOf(*a)))
                saveList.push_back(share(a->copyWith({.deleted = true})));
        for (const RecordPtr<LocationBagFraction>& a : wanted)
            if (!existingAllowed.contains(keyOf(*a))) saveList.push_back(a);
        for (const RecordPtr<LocationBagFraction>& a : existing) {
            const auto it = wantedAllowed.find(keyOf(*a));
            // Example: an existing assignment with allowed true that is wanted with false is sent
            // as a copy with allowed false; the same flag sends nothing.
            if (it != wantedAllowed.end() && it->second != a->allowed)
                saveList.push_back(share(a->copyWith({.allowed = !a->allowed})));
        }

        emitState<EditLocationBagsScreenInProgress>(text(&AppLocalizations::progress_saving));
        QCoro::Task<RecordList<LocationBagFraction>> save =
            repository.setLocationBagFractions(saveList);
        // An error here or while fetching above leaves the screen on its progress text, and run()
        // logs it.
        const RecordList<LocationBagFraction> saved = co_await save;
        static_cast<void>(saved);
    }

    emitState<EditLocationBagsScreenInProgress>(text(&AppLocalizations::progress_loading));
    QCoro::Task<RecordList<Bag>> readBags =
        refresh(&AppRepository::getBagsTimestamp, &AppRepository::getBags);
    const RecordList<Bag> bags = co_await readBags;
    QCoro::Task<RecordList<Fraction>> readFractions =
        refresh(&AppRepository::getFractionsTimestamp, &AppRepository::getFractions);
    const RecordList<Fraction> fractions = co_await readFractions;
    QCoro::Task<RecordList<LocationBagFraction>> readAssignments = refresh(
        &AppRepository::getLocationBagFractionsTimestamp, &AppRepository::getLocationBagFractions);
    const RecordList<LocationBagFraction> assignments = co_await readAssignments;

    // (bag, fraction, allowed) of the location's own assignments.
    std::set<std::tuple<int64_t, int64_t, bool>> kept;
    for (const RecordPtr<LocationBagFraction>& a : assignments)
        if (a->locationID == locationID) kept.emplace(a->bagID, a->fractionID, a->allowed);

    RecordList<Bag> allBags;
    RecordList<Bag> locationBags;
    for (const RecordPtr<Bag>& bag : bags) {
        RecordList<Fraction> list;
        // Allowed fractions come first, then the not allowed ones, each group in the order the
        // fractions were fetched.
        for (bool allowed : {true, false}) {
            for (const RecordPtr<Fraction>& fraction : fractions)
                if (kept.contains({bag->id, fraction->id, allowed}))
                    list.push_back(share(fraction->copyWith({.allowed = allowed})));
        }
        // A bag counts as assigned when the location has at least one fraction for it.
        const bool assigned = !list.empty();
        const RecordPtr<Bag> withList = share(bag->copyWith({.fractions = std::move(list)}));
        allBags.push_back(withList);
        // locationBags gets its own copy of the bag with the same fraction list.
        if (assigned) locationBags.push_back(share(Bag(*withList)));
    }
    emitState<EditLocationBagsScreenSuccessful>(std::move(allBags), std::move(locationBags),
                                                fractions);
}

}  // namespace blocs_detail

// --- AppBloc ---

AppBloc::AppBloc(AppRepository& repository, std::chrono::milliseconds splashPause,
                 std::chrono::milliseconds accountPause, NotificationManager* notifications,
                 QObject* parent)
    : QObject(parent),
      core_(std::make_shared<blocs_detail::AppBlocCore>(
          this, repository, splashPause, accountPause,
          notifications ? *notifications : NotificationManager::instance())) {}

// Detaching lets handlers that are still waiting finish on the core without emitting from a
// destroyed object.
AppBloc::~AppBloc() {
    core_->detach();
}

// Everything is decided in AppBlocCore::start; nothing is queued here.
void AppBloc::add(std::shared_ptr<const AppEvent> event) {
    core_->start(std::move(event));
}

// The last state emitted, or AppInitial before any handler has emitted.
std::shared_ptr<const AppState> AppBloc::state() const {
    return core_->state;
}

int AppBloc::runningHandlers() const {
    return core_->running;
}

// Lets callers outside the event flow plan reminders. The local copy keeps the core alive even if
// the bloc is destroyed meanwhile.
QCoro::Task<> AppBloc::recalculateNotifications() {
    // The core, not the bloc, is kept for the whole call.
    std::shared_ptr<blocs_detail::AppBlocCore> core = core_;
    QCoro::Task<> recalculation = core->recalculateNotifications();
    co_await recalculation;
}

// Re-entrant safe: a state emitted by a listener during stateChanged is queued and delivered after
// the current one, so listeners see states in emission order.
void AppBloc::deliver(std::shared_ptr<const AppState> state) {
    pending_.push_back(std::move(state));
    if (delivering_) return;
    delivering_ = true;
    // A listener that throws leaves the rest queued for the next delivery, never stuck.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};
    while (!pending_.empty()) {
        // The state is taken out of the queue before the emit, so a listener that adds states only
        // appends behind it.
        const std::shared_ptr<const AppState> next = std::move(pending_.front());
        pending_.pop_front();
        Q_EMIT stateChanged(next);
    }
}

// How the state machine runs its handlers and hands out states: handlers start at once and
// interleave, every state reaches every listener in the order emitted (also when a listener
// adds an event from its slot), equal states are each delivered, the current state is readable,
// errors that a handler does not map end it with a line on the debug output, and a bloc can go
// away while a handler still waits.
#include <QLoggingCategory>
#include <atomic>

#include "bloc_fixture.h"

namespace bloc_test {
namespace {

std::vector<std::string> names(const std::vector<std::shared_ptr<const AppState>>& states) {
    std::vector<std::string> result;
    for (const auto& state : states) result.push_back(state->kindName().toStdString());
    return result;
}

using DeliveryTest = BlocTest;

TEST_F(DeliveryTest, StartsInAppInitial) {
    EXPECT_TRUE(ObjExt::isA<AppInitial>(bloc->state()));
    EXPECT_EQ(bloc->runningHandlers(), 0);
}

TEST_F(DeliveryTest, TranslationDuringTheSplashPauseTakesEffectBeforeTheResult) {
    seed();
    service.answer("getlocations.php", EnvelopeService::Answer::refuse("ERROR", "x"));
    rebuild(std::chrono::milliseconds(50));
    // What the repository words its errors with, seen at the moment the splash result arrives.
    const AppLocalizations* atResult = nullptr;
    QObject::connect(bloc.get(), &AppBloc::stateChanged,
                     [&](std::shared_ptr<const AppState> state) {
                         if (ObjExt::isA<SplashScreenSuccessful, SplashScreenFailed>(state))
                             atResult = repository->localizations();
                     });
    connectivity->connected = false;  // the splash then reads the locations from the store

    bloc->add<SplashEvent>();
    ASSERT_EQ(names(states), std::vector<std::string>{"SplashScreenInProgress"});
    const AppLocalizations& polish = AppLocalizations::of(QLocale(QLocale::Polish));
    bloc->add<TranslationEvent>(polish);
    waitIdle();

    EXPECT_EQ(names(states),
              (std::vector<std::string>{"SplashScreenInProgress", "SplashScreenSuccessful"}));
    EXPECT_EQ(atResult, &polish);
}

TEST_F(DeliveryTest, HandlersOfTheSameKindRunAtOnce) {
    seed(false);
    english();
    service.answer("l.php", EnvelopeService::Answer::ok(User{.id = 0}.toJson()));
    rebuild(std::chrono::milliseconds(1), std::chrono::milliseconds(50));
    english();
    const auto typed = make(User{.email = "ala@example.com", .password = "p"});
    bloc->add<LoginEvent>(typed);
    bloc->add<LoginEvent>(typed);
    EXPECT_EQ(bloc->runningHandlers(), 2);
    waitIdle();
    // The second did not wait for the first: both pauses ran side by side.
    EXPECT_EQ(names(states), (std::vector<std::string>{"LoginInProgress", "LoginInProgress",
                                                       "LoginFailed", "LoginFailed"}));
}

TEST_F(DeliveryTest, EqualStatesAreEachDelivered) {
    seed();
    bloc->add<LogoutEvent>();
    bloc->add<LogoutEvent>();
    waitIdle();
    ASSERT_EQ(names(states), (std::vector<std::string>{"LogoutInProgress", "LogoutSuccessful",
                                                       "LogoutInProgress", "LogoutSuccessful"}));
    EXPECT_NE(states[0], states[2]);
    EXPECT_EQ(bloc->state(), states.back());
}

TEST_F(DeliveryTest, AListenerAddingAnEventDoesNotReorderDelivery) {
    seed();
    english();
    // The first listener reacts to the logout's progress by asking for the coming terms; that
    // handler emits its own progress state before add() returns, inside the first delivery.
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::vector<std::string> currentAtDelivery;
    QObject::connect(bloc.get(), &AppBloc::stateChanged,
                     [&](std::shared_ptr<const AppState> state) {
                         first.push_back(state->kindName().toStdString());
                         if (ObjExt::isA<LogoutInProgress>(state))
                             bloc->add<NextTermsScreenEvent>();
                     });
    QObject::connect(bloc.get(), &AppBloc::stateChanged,
                     [&](std::shared_ptr<const AppState> state) {
                         second.push_back(state->kindName().toStdString());
                         currentAtDelivery.push_back(bloc->state()->kindName().toStdString());
                     });
    bloc->add<LogoutEvent>();
    waitIdle();

    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0]->kindName(), "LogoutInProgress");
    EXPECT_EQ(states[1]->kindName(), "NextTermsScreenInProgress");
    EXPECT_EQ(names(states), first);
    EXPECT_EQ(first, second);
    // The current state is the one emitted last, even while an earlier one is being delivered.
    EXPECT_NE(currentAtDelivery.front(), "LogoutInProgress");
    EXPECT_EQ(bloc->state(), states.back());
}

TEST_F(DeliveryTest, AQueuedListenerGetsTheSameOrder) {
    seed();
    std::vector<std::shared_ptr<const AppState>> queued;
    QObject receiver;
    QObject::connect(
        bloc.get(), &AppBloc::stateChanged, &receiver,
        [&](std::shared_ptr<const AppState> state) { queued.push_back(std::move(state)); },
        Qt::QueuedConnection);
    bloc->add<LogoutEvent>();
    bloc->add<MainScreenEvent>();
    waitIdle();
    QCoreApplication::processEvents();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued, states);
}

TEST_F(DeliveryTest, AnUnmappedErrorEndsTheHandlerWithAWarning) {
    seed(false);
    static std::atomic<int> warnings{0};
    static QtMessageHandler previous = nullptr;
    warnings = 0;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg && QLatin1String(context.category) == "varn.blocs" &&
                message.contains("MainScreenEvent"))
                ++warnings;
            else if (previous)
                previous(type, context, message);
        });
    bloc->add<MainScreenEvent>();
    waitIdle();
    qInstallMessageHandler(previous);

    EXPECT_EQ(names(states), std::vector<std::string>{"MainScreenInProgress"});
    EXPECT_TRUE(ObjExt::isA<MainScreenInProgress>(bloc->state()));
    EXPECT_EQ(warnings, 1);
}

TEST_F(DeliveryTest, AnEventWithoutHandlerIsRefused) {
    class StrayEvent final : public AppEvent {};
    bloc->add(std::make_shared<const StrayEvent>());
    bloc->add(std::shared_ptr<const AppEvent>());
    EXPECT_EQ(bloc->runningHandlers(), 0);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(ObjExt::isA<AppInitial>(bloc->state()));
}

TEST_F(DeliveryTest, TheBlocMayGoAwayWhileAHandlerWaits) {
    seed();
    bloc->add<SynchronizationEvent>();
    ASSERT_EQ(bloc->runningHandlers(), 1);
    bloc.reset();
    // The handler goes on through every kind and ends by planning the reminders, its last
    // step, without a bloc to emit to.
    QDeadlineTimer deadline(30000);
    while (platform->planned.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(platform->planned.size(), 2u);
    EXPECT_EQ(names(states), std::vector<std::string>{"SynchronizationInProgress"});
}

TEST_F(DeliveryTest, HandlerFinishedFollowsEveryHandler) {
    seed();
    int finished = 0;
    QObject::connect(bloc.get(), &AppBloc::handlerFinished, [&] { ++finished; });
    bloc->add<MainScreenEvent>();
    bloc->add<TranslationEvent>(AppLocalizations::of(QLocale(QLocale::English)));
    bloc->add<NextTermsScreenEvent>();
    waitIdle();
    EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace bloc_test

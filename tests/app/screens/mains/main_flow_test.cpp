// The screen flow of the resident program, driven through the real shell, state machine and
// repository against the companion service with its demo data: first start, login, registration
// with the location choice, synchronisation, starts without the service, logout.
#include <QTest>
#include <QTimer>

#include "app/screens/locations/location_screen.h"
#include "app/screens/mains/login_screen/login_screen.h"
#include "app/screens/mains/main_screen/main_screen.h"
#include "app/screens/mains/splash_screen/splash_screen.h"
#include "app/screens/mains/synchronization_screen/progress_ring_widget.h"
#include "app/screens/mains/synchronization_screen/synchronization_screen.h"
#include "app/widgets/location/location_widget.h"
#include "app/widgets/location/main_location_widget.h"
#include "jux_common/dialogs/confirmation_dialog.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "main_flow_fixture.h"
#include "support/envelope_service.h"

namespace main_flow_test {
namespace {

// A service address where nothing listens.
const QString kDeadService = QStringLiteral("http://127.0.0.1:9/");

class ScreenFlowTest : public MainFlowTest {
  protected:
    // Types into the login form and presses its submit button.
    void fill(LoginScreen* login, const QString& email, const QString& password,
              const QString& name = {}) {
        if (login->nameField()) login->nameField()->setText(name);
        login->emailField()->setText(email);
        login->passwordField()->setText(password);
    }

    // The kinds of the states delivered from now on.
    void recordStates() {
        QObject::connect(&app->bloc(), &AppBloc::stateChanged, app.get(),
                         [this](std::shared_ptr<const AppState> state) {
                             kinds.push_back(state->kindName().toStdString());
                         });
    }

    // Logs the demo resident in and waits for the main screen.
    MainScreen* loginAsResident() {
        LoginScreen* login = waitForScreen<LoginScreen>();
        if (!login) return nullptr;
        fill(login, kResidentEmail, kResidentPassword);
        login->submitButton()->click();
        return waitForScreen<MainScreen>();
    }

    std::vector<std::string> kinds;
};

TEST_F(ScreenFlowTest, FirstStartLeadsFromTheSplashToTheLoginWithoutAMessage) {
    startService();
    openApp();
    EXPECT_NE(current<SplashScreen>(), nullptr) << "the shell starts with the splash screen";
    EXPECT_EQ(app->windowTitle(), "VarN");
    ASSERT_NE(waitForScreen<LoginScreen>(), nullptr);
    EXPECT_EQ(navigator()->depth(), 1) << "the splash screen replaced itself";
    EXPECT_EQ(snackBar(), "");
}

TEST_F(ScreenFlowTest, LoginLeadsThroughTheSynchronisationToTheMainScreen) {
    startService();
    openApp();
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    recordStates();

    // The ring's texts as the synchronisation screen shows them, read after the screen has
    // taken each state: the screen appears on LoginSuccessful (made by the login screen, whose
    // slot runs first), and a slot connected then runs after the screen's own.
    std::vector<std::string> ringTexts;
    QObject::connect(&app->bloc(), &AppBloc::stateChanged, app.get(),
                     [this, &ringTexts](std::shared_ptr<const AppState> state) {
                         if (!ObjExt::isA<LoginSuccessful>(state)) return;
                         QObject::connect(
                             &app->bloc(), &AppBloc::stateChanged, app.get(),
                             [this, &ringTexts](std::shared_ptr<const AppState>) {
                                 auto* sync = app->findChild<SynchronizationScreen*>();
                                 if (!sync) return;
                                 sync->flushBuild();
                                 if (sync->ring())
                                     ringTexts.push_back(sync->ring()->text().toStdString());
                             });
                     });
    fill(login, kResidentEmail, kResidentPassword);
    login->submitButton()->click();
    MainScreen* main = waitForScreen<MainScreen>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(navigator()->depth(), 1);

    const std::vector<std::string> progress = {"0.0%",  "11.1%", "22.2%", "33.3%", "44.4%",
                                               "55.6%", "66.7%", "77.8%", "88.9%"};
    // The ring is read after each state; the last reading is the one before the screen leaves.
    std::vector<std::string> seen;
    for (const std::string& text : ringTexts)
        if (seen.empty() || seen.back() != text) seen.push_back(text);
    EXPECT_EQ(seen, progress);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "SynchronizationSuccessful"), kinds.end());

    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    main->flushBuild();
    ASSERT_NE(main->locationPanel(), nullptr);
    EXPECT_EQ(main->locationPanel()->location()->id, *main->schedule()->user->locationID);
    EXPECT_EQ(main->schedule()->user->email, kResidentEmail);
}

TEST_F(ScreenFlowTest, RegistrationLeadsToTheLocationChoiceAndThenToTheMainScreen) {
    startService();
    openApp();
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    login->switchButton()->click();
    login->flushBuild();
    ASSERT_EQ(login->mode(), LoginScreen::Mode::registration);
    fill(login, "nowy@example.com", "haslo-nowe", "Nowy");
    login->submitButton()->click();

    LocationScreen* choice = waitForScreen<LocationScreen>();
    ASSERT_NE(choice, nullptr);
    // Walk down the tree, always taking the first entry, until a location is chosen.
    MainScreen* main = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        if ((main = current<MainScreen>())) return true;
        if (navigator()->transition()) navigator()->finishTransition();
        auto* screen = current<LocationScreen>();
        if (screen && screen->shownLocation() && !screen->items().isEmpty() &&
            screen->bloc().runningHandlers() == 0)
            screen->choose(screen->items().first()->location());
        return false;
    }));
    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    EXPECT_EQ(main->schedule()->user->email, "nowy@example.com");
    EXPECT_TRUE(main->schedule()->user->locationID.has_value());
}

TEST_F(ScreenFlowTest, StartWithTheServiceUnreachableUsesTheLocalCopy) {
    startService();
    openApp();
    ASSERT_NE(loginAsResident(), nullptr);
    closeApp();
    service.stop();

    // A stored user whose location is held: straight to the main screen, no synchronisation.
    openApp(kDeadService);
    recordStates();
    MainScreen* main = waitForScreen<MainScreen>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), "SynchronizationInProgress"), kinds.end());
    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    EXPECT_EQ(main->schedule()->user->email, kResidentEmail);
}

TEST_F(ScreenFlowTest, StartWithTheServiceUnreachableAndNoLocationLeadsToTheLocationChoice) {
    startService();
    openApp();
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    login->switchButton()->click();
    login->flushBuild();
    fill(login, "bez-adresu@example.com", "haslo-nowe", "Bez adresu");
    login->submitButton()->click();
    ASSERT_NE(waitForScreen<LocationScreen>(), nullptr);
    closeApp();
    service.stop();

    openApp(kDeadService);
    ASSERT_NE(waitForScreen<LocationScreen>(), nullptr);
}

// A service that answers "is_alive.php" but fails what follows: the failure is shown once in
// the snack bar on the way to the next screen.
TEST_F(ScreenFlowTest, FailuresAtStartAreShownOnTheWayToTheNextScreen) {
    startService();
    openApp();
    ASSERT_NE(loginAsResident(), nullptr);
    closeApp();
    service.stop();

    EnvelopeService failing;
    ASSERT_TRUE(failing.listen());
    // The start-up check cannot read the locations: login screen, with the service's message.
    openApp(failing.baseUrl());
    ASSERT_NE(waitForScreen<LoginScreen>(), nullptr);
    EXPECT_EQ(snackBar(), "no script for getlocations.php");
    closeApp();

    // The start-up check passes, the synchronisation fails at its first kind: main screen, with
    // the message, showing the local copy.
    failing.answer("getlocations.php", EnvelopeService::Answer::ok(QStringLiteral("[]")));
    failing.answer("getusers.php",
                   EnvelopeService::Answer::refuse("ERROR", "Przerwa techniczna serwisu"));
    openApp(failing.baseUrl());
    recordStates();
    MainScreen* main = waitForScreen<MainScreen>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "SynchronizationFailed"), 1);
    EXPECT_EQ(snackBar(), "Przerwa techniczna serwisu");
    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    EXPECT_EQ(main->schedule()->user->email, kResidentEmail);
}

TEST_F(ScreenFlowTest, LogoutAsksFirstAndOnlyYesLeadsToTheLogin) {
    startService();
    openApp();
    MainScreen* main = loginAsResident();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    main->flushBuild();

    const auto answer = [this](bool yes) {
        ConfirmationDialog* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = app->findChild<ConfirmationDialog*>();
            return dialog && dialog->isVisible();
        }));
        if (!dialog) return;
        EXPECT_EQ(dialog->messageWidget()->text(), "Are you sure you want to log out?");
        (yes ? dialog->yesButton() : dialog->noButton())->click();
    };
    auto* logout = buttonWithText<BottomBarItemWidget>(main, "Log out");
    ASSERT_NE(logout, nullptr);

    logout->click();
    answer(false);
    ASSERT_TRUE(waitUntil([this] { return !app->findChild<ConfirmationDialog*>(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(current<MainScreen>(), main) << "no keeps the user logged in";

    logout = buttonWithText<BottomBarItemWidget>(main, "Log out");
    ASSERT_NE(logout, nullptr);
    logout->click();
    answer(true);
    ASSERT_NE(waitForScreen<LoginScreen>(), nullptr);
    EXPECT_EQ(navigator()->depth(), 1);

    // The next start finds nobody logged in.
    closeApp();
    openApp();
    ASSERT_NE(waitForScreen<LoginScreen>(), nullptr);
}

TEST_F(ScreenFlowTest, AWrongPasswordShowsTheServiceMessageAndTheFormStaysUsable) {
    startService();
    openApp();
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    recordStates();
    fill(login, kResidentEmail, "wrong-password");
    login->submitButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !kinds.empty() && kinds.back() == "LoginFailed"; }));
    EXPECT_NE(snackBar(), "");
    EXPECT_EQ(current<LoginScreen>(), login);
    EXPECT_TRUE(login->emailField()->isEnabled());
    EXPECT_EQ(login->emailField()->text(), kResidentEmail);
    EXPECT_EQ(login->submitButton()->text(), "Log in");
}

}  // namespace
}  // namespace main_flow_test

// The screens of the main flow as a user meets them: the login form's checks and its disabled
// states, the main screen's menu, a change of language, and a picture of every screen in English
// and in Polish (<build>/screens/<screen>-<lang>.png) for a person to look at.
#include <QDir>
#include <QTest>
#include <QTimer>

#include "app/screens/mains/login_screen/login_screen.h"
#include "app/screens/mains/main_screen/main_screen.h"
#include "app/screens/mains/splash_screen/splash_screen.h"
#include "app/screens/mains/synchronization_screen/progress_ring_widget.h"
#include "app/screens/mains/synchronization_screen/synchronization_screen.h"
#include "app/widgets/term/term_status_widget.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/menu_item_widget/menu_item_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "main_flow_fixture.h"

namespace main_flow_test {
namespace {

// Port 9 refuses connections, so a login or registration fails with a network error and no service
// is needed.
const QString kDeadService = QStringLiteral("http://127.0.0.1:9/");

class ScreensTest : public MainFlowTest {
  protected:
    // The state kinds are kept in arrival order, counting only from the call. app is the
    // connection's context, so the connection ends when the app is destroyed.
    void recordStates() {
        QObject::connect(&app->bloc(), &AppBloc::stateChanged, app.get(),
                         [this](std::shared_ptr<const AppState> state) {
                             kinds.push_back(state->kindName().toStdString());
                         });
    }
    std::vector<std::string> kinds;
};

TEST_F(ScreensTest, LoginChecksTheShownFieldsAndSendsNothingInvalid) {
    openApp(kDeadService);
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    recordStates();

    // In login mode the name field does not exist at all, rather than being hidden.
    EXPECT_EQ(login->nameField(), nullptr) << "no name field in login mode";
    // Each shown field gets its own message at once; the check does not stop at the first bad
    // field.
    login->submitButton()->click();
    EXPECT_EQ(login->emailField()->errorText(), "The field cannot be empty.");
    EXPECT_EQ(login->passwordField()->errorText(), "The field cannot be empty.");
    login->emailField()->setText("jan@localhost");
    login->passwordField()->setText("ab");
    login->submitButton()->click();
    EXPECT_EQ(login->emailField()->errorText(), "Please enter a valid email address.");
    EXPECT_EQ(login->passwordField()->errorText(), "The password is too short.");
    // Delivering pending events first ensures an empty list means nothing was sent, not that a
    // state was still queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(kinds.empty()) << "invalid input never reaches the state machine";

    // Registration mode: the e-mail and password keep their text, the name is checked too.
    login->switchButton()->click();
    // The switch's rebuild is applied here, before the name field is looked up.
    login->flushBuild();
    ASSERT_NE(login->nameField(), nullptr);
    EXPECT_EQ(login->emailField()->text(), "jan@localhost");
    EXPECT_EQ(login->passwordField()->text(), "ab");
    login->emailField()->setText("jan@example.com");
    login->passwordField()->setText("abc");
    login->nameField()->setText("Jo");
    login->submitButton()->click();
    // Only the name fails now; the fields that pass have their earlier errors cleared.
    EXPECT_EQ(login->nameField()->errorText(), "The username must have at least 3 characters.");
    EXPECT_EQ(login->emailField()->errorText(), "");
    EXPECT_EQ(login->passwordField()->errorText(), "");
    EXPECT_TRUE(kinds.empty());

    // Back to login mode: an empty name does not stop a login.
    login->switchButton()->click();
    login->flushBuild();
    EXPECT_EQ(login->nameField(), nullptr);
    login->submitButton()->click();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), "LoginInProgress");
    // user() holds the form as typed, and the request is made from it.
    EXPECT_EQ(login->user().email, "jan@example.com");
    EXPECT_EQ(login->user().password, "abc") << "the screen keeps the typed form";
}

TEST_F(ScreensTest, WhileLoggingInTheFieldsAndTheButtonAreDisabled) {
    openApp(kDeadService);
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    recordStates();
    login->emailField()->setText("jan@example.com");
    login->passwordField()->setText("abc");
    login->submitButton()->click();
    // LoginInProgress is current: the handler emits it before the click returns.
    ASSERT_TRUE(ObjExt::isA<LoginInProgress>(app->bloc().state()));
    EXPECT_FALSE(login->emailField()->isEnabled());
    EXPECT_FALSE(login->passwordField()->isEnabled());
    EXPECT_EQ(login->submitButton()->text(), "Logging in...");
    EXPECT_FALSE(login->submitButton()->isEnabled());
    // The button is disabled, so the count stays 1 and no second login starts.
    login->submitButton()->click();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "LoginInProgress"), 1)
        << "a second press does nothing";

    // The service cannot be reached: the network message, and the form is usable again.
    ASSERT_TRUE(waitUntil([this] { return kinds.back() == "LoginFailed"; }));
    EXPECT_TRUE(login->emailField()->isEnabled());
    EXPECT_EQ(login->submitButton()->text(), "Log in");
    EXPECT_TRUE(login->submitButton()->isEnabled());
    EXPECT_NE(snackBar(), "");
}

// Unlike logging in, registering disables only the submit button and leaves the fields editable.
TEST_F(ScreensTest, WhileRegisteringOnlyTheButtonIsDisabled) {
    openApp(kDeadService);
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    login->switchButton()->click();
    login->flushBuild();
    login->nameField()->setText("Jan");
    login->emailField()->setText("jan@example.com");
    login->passwordField()->setText("abc");
    login->submitButton()->click();
    ASSERT_TRUE(ObjExt::isA<RegistrationInProgress>(app->bloc().state()));
    EXPECT_EQ(login->submitButton()->text(), "Registering...");
    EXPECT_FALSE(login->submitButton()->isEnabled());
    EXPECT_TRUE(login->emailField()->isEnabled());
    EXPECT_TRUE(login->passwordField()->isEnabled());
    // With nothing listening, the registration fails and the button gets its normal text back.
    ASSERT_TRUE(waitUntil([this] { return ObjExt::isA<RegistrationFailed>(app->bloc().state()); }));
    EXPECT_EQ(login->submitButton()->text(), "Register account");
}

TEST_F(ScreensTest, MainScreenMenuAndLanguageChange) {
    startService();
    openApp();
    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    login->emailField()->setText(kResidentEmail);
    login->passwordField()->setText(kResidentPassword);
    login->submitButton()->click();
    MainScreen* main = waitForScreen<MainScreen>();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    main->flushBuild();

    QStringList titles;
    // Each title is read from the menu item's tile, in menu order.
    for (MenuItemWidget* item : main->menuItems()) titles << item->tile()->titleWidget()->text();
    EXPECT_EQ(titles, QStringList({"Next terms", "Previous terms", "How to segregate", "Settings"}))
        << "a resident sees no administration entry";
    ASSERT_NE(main->statusPanel(), nullptr);
    EXPECT_NE(main->statusPanel()->status(), TermStatus::none) << "the demo data has terms";

    // States of other screens' families leave the content as it is; its own family rebuilds it.
    QWidget* before = main->content();
    // Waiting for runningHandlers() to reach zero and then delivering events lets any state from
    // this event arrive. An unchanged content pointer then shows the screen did not rebuild.
    app->bloc().add<NextTermsScreenEvent>();
    ASSERT_TRUE(waitUntil([this] { return app->bloc().runningHandlers() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(main->content(), before);
    app->bloc().add<MainScreenEvent>();
    ASSERT_TRUE(waitUntil([this] { return app->bloc().runningHandlers() == 0; }));
    main->flushBuild();
    EXPECT_NE(main->content(), before);

    // The coming collections as an iCalendar file: the next term and every later one.
    const QString ics = folder.filePath("coming.ics");
    // writeCalendar returns nullopt on success and an error text otherwise.
    EXPECT_EQ(main->writeCalendar(ics), std::nullopt);
    QFile written(ics);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray calendar = written.readAll();
    // For example, if getNextTerms() returns 3 later terms, 4 events are expected.
    EXPECT_EQ(calendar.count("BEGIN:VEVENT"),
              qsizetype(1 + main->schedule()->getNextTerms().size()));
    EXPECT_TRUE(calendar.contains("UID:varn-location-"));
    EXPECT_FALSE(main->writeCalendar(folder.filePath("no/such/folder/x.ics")) == std::nullopt)
        << "a file that cannot be written gives its error";

    // Recording starts here, so only states caused by the language change are counted.
    recordStates();
    AppLanguage::apply(QLocale(QLocale::Polish));
    ASSERT_TRUE(waitUntil([this] {
        return std::count(kinds.begin(), kinds.end(), "MainScreenSuccessful") > 0;
    })) << "a new language reloads the main screen";
    QCoreApplication::processEvents();
    main->flushBuild();
    titles.clear();
    for (MenuItemWidget* item : main->menuItems()) titles << item->tile()->titleWidget()->text();
    EXPECT_EQ(titles, QStringList({"Kolejne terminy", "Poprzednie terminy", "Jak segregować",
                                   "Ustawienia"}));
    // The language is process-wide, so English is restored for the tests that follow.
    AppLanguage::apply(QLocale(QLocale::English));
}

TEST(AppLanguageTest, PolishBringsTheToolkitsOwnPolishTexts) {
    AppLanguage::apply(QLocale(QLocale::Polish));
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    // Once Qt's own Polish catalogue is loaded, standard toolkit texts such as the platform
    // theme's "Cancel" come out in Polish.
    EXPECT_TRUE(AppLanguage::hasToolkitTranslation()) << "qtbase_pl.qm (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Anuluj");
    EXPECT_EQ(AppLocalizations::of().login_title(), "Logowanie");
    AppLanguage::apply(QLocale(QLocale::English));
    EXPECT_FALSE(AppLanguage::hasToolkitTranslation());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(AppLocalizations::of().login_title(), "Login");
    // Any other language falls back to English.
    AppLanguage::apply(QLocale(QLocale::German));
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

// --- Pictures -------------------------------------------------------------------------------

class ScreenPicturesTest : public MainFlowTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The parameter's language is applied after the base setup. TearDown restores English after
    // the base teardown, so a Polish run leaves English behind even after a failure.
    void SetUp() override {
        MainFlowTest::SetUp();
        AppLanguage::apply(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override {
        MainFlowTest::TearDown();
        AppLanguage::apply(QLocale(QLocale::English));
    }

    // Writes the window as it shows now to <build>/screens/<name>-<lang>.png.
    void picture(const QString& name) {
        // A running transition is finished and pending events are processed, so the picture shows
        // the settled screen rather than a frame mid-slide.
        if (navigator()->transition()) navigator()->finishTransition();
        QCoreApplication::processEvents();
        const QString folder = QStringLiteral(VARN_TEST_BINARY_DIR "/screens");
        QDir().mkpath(folder);
        // For example, the login screen in the Polish run is written as login-pl.png.
        const QString file =
            folder + u'/' + name + u'-' + QString::fromLatin1(GetParam()) + QStringLiteral(".png");
        EXPECT_TRUE(app->grab().save(file)) << file.toStdString();
    }
};

TEST_P(ScreenPicturesTest, EveryScreenOfTheMainFlow) {
    startService();
    openApp();
    auto* splash = current<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    splash->flushBuild();
    // The splash is pictured at once, because it replaces itself with the login screen.
    picture("splash");

    LoginScreen* login = waitForScreen<LoginScreen>();
    ASSERT_NE(login, nullptr);
    login->flushBuild();
    picture("login");
    // The registration form is pictured with a name typed in; switching back afterwards makes the
    // submit a login.
    login->switchButton()->click();
    login->flushBuild();
    login->nameField()->setText("Anna");
    picture("registration");
    login->switchButton()->click();
    login->flushBuild();

    // The synchronisation screen, pictured at its fifth step.
    bool pictured = false;
    // Progress moves in ninths, so the first value of at least 0.4 is 4/9 ≈ 0.444, the fifth step.
    // `pictured` keeps later states from taking a second picture.
    QObject::connect(&app->bloc(), &AppBloc::stateChanged, app.get(),
                     [&](std::shared_ptr<const AppState> state) {
                         if (pictured || !ObjExt::isA<SynchronizationInProgress>(state)) return;
                         if (static_cast<const SynchronizationInProgress&>(*state).progress < 0.4)
                             return;
                         pictured = true;
                         // The zero-delay timer waits until the event loop runs again, after the
                         // synchronisation screen has taken this state. Finishing the ring's
                         // animation makes the picture show the step's final value.
                         QTimer::singleShot(0, app.get(), [&] {
                             auto* sync = current<SynchronizationScreen>();
                             if (!sync) return;
                             sync->flushBuild();
                             sync->ring()->finishAnimation();
                             picture("synchronization");
                         });
                     });
    login->emailField()->setText(kResidentEmail);
    login->passwordField()->setText(kResidentPassword);
    login->submitButton()->click();
    MainScreen* main = waitForScreen<MainScreen>();
    ASSERT_NE(main, nullptr);
    // This confirms the synchronisation screen was reached and pictured before the main screen
    // appeared.
    EXPECT_TRUE(pictured);
    ASSERT_TRUE(waitUntil([main] { return main->schedule() != nullptr; }));
    main->flushBuild();
    QCoreApplication::processEvents();
    picture("main");
}

// The name generator makes the tests appear as EveryScreenOfTheMainFlow/en and /pl.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenPicturesTest, ::testing::Values("en", "pl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace main_flow_test

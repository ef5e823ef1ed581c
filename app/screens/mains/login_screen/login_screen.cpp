/*
 * A MainFlowScreen whose content build() makes, and which a mode switch remakes through
 * scheduleBuild, since rebuildsOn declines every state. Each state reaches react, which shows
 * failures, replaces the screen on success, and otherwise calls applyState. applyState adjusts the
 * existing parts from bloc().state(). The part pointers refer to the latest content. emailText_
 * and passwordText_ follow the typing so that a rebuild can restore it. submit checks every shown
 * field, stores the typed values in user_ and adds LoginEvent or RegistrationEvent.
 */
#include "app/screens/mains/login_screen/login_screen.h"

#include <QVBoxLayout>

#include "app/screens/mains/login_screen/login_field_checks.h"
#include "app/screens/mains/screen_parts.h"
#include "app/screens/mains/synchronization_screen/synchronization_screen.h"
#include "app/shell/screen_routes.h"
#include "app/translations/translations.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/dialogs/hint_icon_dialog.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/background_widget/background_widget.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"

LoginScreen::LoginScreen(AppBloc& bloc, QWidget* parent) : MainFlowScreen(bloc, parent) {
    setObjectName(QStringLiteral("LoginScreen"));
    start();
}

// The form keeps its fields across states; each state only changes what is enabled and how the
// buttons read (applyState), so typing is never interrupted.
bool LoginScreen::rebuildsOn(const AppState&) const {
    return false;
}

void LoginScreen::react(const std::shared_ptr<const AppState>& state) {
    // Once success has started the replacement, later states are ignored. This keeps a second
    // SynchronizationScreen from being made and keeps snack bars off a leaving screen.
    if (leaving_) return;
    if (ObjExt::isA<LoginFailed>(state)) {
        GlobalSnackBar::show(this, static_cast<const LoginFailed&>(*state).message);
    } else if (ObjExt::isA<RegistrationFailed>(state)) {
        GlobalSnackBar::show(this, static_cast<const RegistrationFailed&>(*state).message);
    } else if (ObjExt::isA<LoginSuccessful, RegistrationSuccessful>(state)) {
        // The flag is set before replaceWith, so a state delivered during the replacement already
        // finds it.
        leaving_ = true;
        replaceWith(new SynchronizationScreen(bloc()));
        return;
    }
    // Failures also reach applyState. Once the in-progress state is no longer current, this
    // re-enables the fields and restores the button text.
    applyState();
}

QWidget* LoginScreen::build(const std::shared_ptr<const AppState>&) {
    const AppLocalizations& words = AppLocalizations::of();
    const bool registration = mode_ == Mode::registration;
    // The typed e-mail and password go over into the new form.
    if (email_) emailText_ = email_->text();
    if (password_) passwordText_ = password_->text();

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);

    // Cleared, so that in login mode submit() and nameField() see no field left from an earlier
    // registration form. The name field has no initial value and comes back empty.
    name_ = nullptr;
    if (registration) {
        TextFieldWidget::Options name;
        name.label = words.registration_user_name();
        name.prefixIcon = QStringLiteral("assets/icons/person.svg");
        name.suffix = new HintIconDialog(words.registration_user_name_hint());
        name.validator = [](const QString& text) {
            // Each validator looks up the catalogue when it runs instead of capturing `words`, so
            // its messages follow a later language change.
            return LoginFieldChecks::checkName(text, AppLocalizations::of());
        };
        name_ = new TextFieldWidget(std::move(name));
        name_->setObjectName(QStringLiteral("nameField"));
        column->addWidget(name_);
        column->addWidget(heightSeparator());
    }

    TextFieldWidget::Options email;
    email.label = words.login_email();
    email.initialValue = emailText_;
    email.keyboard = KeyboardKind::email;
    email.prefixIcon = QStringLiteral("assets/icons/email.svg");
    email.suffix = new HintIconDialog(words.login_email_hint());
    email.validator = [](const QString& text) {
        return LoginFieldChecks::checkEmail(text, AppLocalizations::of());
    };
    // Keeping emailText_ current while typing means the value survives even if the old field is
    // gone by the next build.
    email.onChanged = [this](const QString& text) { emailText_ = text; };
    email_ = new TextFieldWidget(std::move(email));
    email_->setObjectName(QStringLiteral("emailField"));
    column->addWidget(email_);
    column->addWidget(heightSeparator());

    TextFieldWidget::Options password;
    password.label = words.login_password();
    password.initialValue = passwordText_;
    password.obscured = true;
    password.prefixIcon = QStringLiteral("assets/icons/lock.svg");
    password.suffix = new HintIconDialog(words.login_password_hint());
    password.validator = [](const QString& text) {
        return LoginFieldChecks::checkPassword(text, AppLocalizations::of());
    };
    password.onChanged = [this](const QString& text) { passwordText_ = text; };
    password_ = new TextFieldWidget(std::move(password));
    password_->setObjectName(QStringLiteral("passwordField"));
    column->addWidget(password_);
    // A larger 32-pixel gap sets the buttons apart from the fields.
    column->addWidget(heightSeparator(32));

    // The button types swap with the mode. In login the submit button is positive; in registration
    // it is negative. The switch button always takes the opposite type.
    submit_ = new ButtonWidget(
        registration ? words.registration_button_title() : words.login_button_title(),
        registration ? ButtonType::negative : ButtonType::positive, [this] { submit(); });
    submit_->setObjectName(QStringLiteral("submitButton"));
    column->addWidget(submit_);
    column->addWidget(heightSeparator());
    switch_ = new ButtonWidget(registration ? words.login_title() : words.registration_title(),
                               registration ? ButtonType::positive : ButtonType::negative,
                               [this] { switchMode(); });
    switch_->setObjectName(QStringLiteral("switchButton"));
    column->addWidget(switch_);

    auto* title = new ListTileWidget(
        nullptr, registration ? words.registration_title() : words.login_title());
    auto* bottom = new BottomBarWidget(
        {new BottomBarItemWidget(words.policy_title(), QStringLiteral("assets/icons/policy.svg"),
                                 std::nullopt, [this] { openPolicy(); })});
    auto* screen = new ScreenWidget(
        title, ScreenParts::verticalScroll(ScreenParts::centredVertically(form)), bottom);
    // The parts are adjusted before the content is returned, so a form built while a request is in
    // progress already shows it. email_ points at the new field by now.
    applyState();
    return screen;
}

void LoginScreen::applyState() {
    // Before the first build there are no parts to adjust.
    if (!email_) return;
    const AppLocalizations& words = AppLocalizations::of();
    // The bloc's current state is read, not the state handed to react, so a call from build sees
    // the same thing.
    const auto state = bloc().state();
    const bool loggingIn = ObjExt::isA<LoginInProgress>(state);
    const bool registering = ObjExt::isA<RegistrationInProgress>(state);
    // Only a login in progress disables the fields; a registration in progress leaves them usable.
    email_->setEnabled(!loggingIn);
    password_->setEnabled(!loggingIn);
    if (mode_ == Mode::login) {
        submit_->setText(loggingIn ? words.login_button_progress() : words.login_button_title());
        // An empty function takes away the press action, so repeated taps during progress add no
        // second event.
        submit_->setOnPressed(loggingIn ? std::function<void()>() : [this] { submit(); });
    } else {
        submit_->setText(registering ? words.registration_button_progress()
                                     : words.registration_button_title());
        submit_->setOnPressed(registering ? std::function<void()>() : [this] { submit(); });
    }
    // The text length changes between the normal and progress wording, so the layout is asked to
    // remeasure.
    submit_->updateGeometry();
}

void LoginScreen::submit() {
    // Every shown field is checked, so that every message shows at once.
    bool valid = true;
    // There is no early exit: validate() runs on every shown field even after one fails. name_ is
    // null in login mode and is skipped.
    for (TextFieldWidget* field : {name_, email_, password_})
        if (field && !field->validate()) valid = false;
    if (!valid) return;

    User::Changes typed;
    if (name_) typed.name = name_->text();
    typed.email = email_->text();
    typed.password = password_->text();
    // user_ changes only after every check has passed. The event gets a shared const copy of it,
    // so later edits of user_ do not reach the user already sent.
    user_ = user_.copyWith(typed);
    auto entered = std::make_shared<const User>(user_);
    if (mode_ == Mode::login)
        bloc().add<LoginEvent>(entered);
    else
        bloc().add<RegistrationEvent>(entered);
}

void LoginScreen::switchMode() {
    mode_ = mode_ == Mode::login ? Mode::registration : Mode::login;
    // The next build carries the e-mail and password over through emailText_ and passwordText_.
    scheduleBuild();
}

void LoginScreen::openPolicy() {
    // The policy is pushed on top, so this screen stays beneath it with its fields intact; without
    // a navigator nothing opens.
    if (Navigator* nav = navigator()) nav->push(ScreenRoutes::policyScreen(bloc(), false));
}

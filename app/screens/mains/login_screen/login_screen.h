// LoginScreen: log in with an e-mail address and a password, or register with a user name as
// well. A successful login or registration replaces it with SynchronizationScreen.
//
// - Two modes, login (the start) and registration, switched by a button; the e-mail and password
//   fields keep their text across a switch, the name field (registration only) comes back empty.
// - Fields are checked as they are typed in (after the first change) and all together when a
//   submit button is pressed (LoginFieldChecks); only a form whose shown fields all pass is saved
//   into the user being entered and sent: LoginEvent or RegistrationEvent.
// - While LoginInProgress is the current state the e-mail and password fields are disabled and
//   the login button reads "Logging in..." and does nothing; while RegistrationInProgress is, the
//   register button reads "Registering..." and does nothing (the fields stay usable).
// - LoginFailed and RegistrationFailed show their message in the snack bar.
// - The bottom bar opens the privacy policy, without account deletion, on top of this screen.
#pragma once

#include "app/models/user.h"
#include "app/screens/mains/main_flow_screen.h"

class ButtonWidget;
class TextFieldWidget;

class LoginScreen : public MainFlowScreen {
    Q_OBJECT

  public:
    enum class Mode { login, registration };

    explicit LoginScreen(AppBloc& bloc, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // The user being entered, as last saved from the form.
    const User& user() const { return user_; }

    // The parts of the present content (null when not shown in this mode).
    TextFieldWidget* nameField() const { return name_; }
    TextFieldWidget* emailField() const { return email_; }
    TextFieldWidget* passwordField() const { return password_; }
    ButtonWidget* submitButton() const { return submit_; }
    ButtonWidget* switchButton() const { return switch_; }

    // What the buttons do.
    void submit();
    void switchMode();
    void openPolicy();

  protected:
    bool rebuildsOn(const AppState& state) const override;
    void react(const std::shared_ptr<const AppState>& state) override;
    QWidget* build(const std::shared_ptr<const AppState>& state) override;

  private:
    // Enables the parts and words the buttons as the current state says.
    void applyState();

    Mode mode_ = Mode::login;
    User user_;
    QString emailText_;
    QString passwordText_;
    TextFieldWidget* name_ = nullptr;
    TextFieldWidget* email_ = nullptr;
    TextFieldWidget* password_ = nullptr;
    ButtonWidget* submit_ = nullptr;
    ButtonWidget* switch_ = nullptr;
    bool leaving_ = false;
};

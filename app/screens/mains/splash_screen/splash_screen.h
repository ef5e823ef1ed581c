// SplashScreen: the first screen of the shell. A black page with the start-up picture and the
// program's version while the state machine checks for a logged-in user; then it replaces itself:
//   SplashScreenFailed without a message      -> LoginScreen
//   SplashScreenFailed with a message         -> the message in the snack bar, then LoginScreen
//   SplashScreenSuccessful, service reachable -> SynchronizationScreen
//   ... not reachable, location held locally  -> MainScreen
//   ... not reachable, no location            -> LocationScreen
// It adds SplashEvent once when made, then TranslationEvent with the catalogue of its language,
// and TranslationEvent again whenever the interface language changes. Its content does not
// depend on the state.
#pragma once

#include "app/screens/mains/main_flow_screen.h"

class SplashScreen : public MainFlowScreen {
    Q_OBJECT

  public:
    explicit SplashScreen(AppBloc& bloc, QWidget* parent = nullptr);

    // The version number without its full stops: "1.4.2" -> "142".
    static QString versionDigits(const QString& version);
    // The digits shown (empty until the version is known).
    QString digits() const { return digits_; }

  protected:
    bool rebuildsOn(const AppState& state) const override;
    void react(const std::shared_ptr<const AppState>& state) override;
    QWidget* build(const std::shared_ptr<const AppState>& state) override;
    void languageChanged() override;

  private:
    QString digits_;
    bool left_ = false;
};

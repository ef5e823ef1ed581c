// PolicyScreen: the privacy policy. Opened from the main screen it also offers the deletion of the
// user's account (bottom bar item "Delete account"); opened from the login screen it does not.
//
// - The title is "Privacy policy" / "Polityka prywatności" in capitals; the body is the policy
//   document of the program's assets (MarkdownWidget), or, while DeleteAccountInProgress is the
//   current state, the progress indicator with "Deleting account" / "Usuwanie\nkonta".
// - The bottom bar shows only when the screen offers deletion and no deletion is under way.
// - The deletion item asks ConfirmationDialog; only yes adds DeleteAccountEvent.
// - While the deletion is under way the back action is refused.
// - On DeleteAccountSuccessful the login screen (made by the factory set with
//   setLoginScreenFactory) is opened and every other screen removed. DeleteAccountFailed shows
//   nothing: the policy and the deletion item come back.
#pragma once

#include <functional>

#include "app/screens/bloc_screen.h"
#include "jux_common/classes/ui/navigator.h"

class PolicyScreen : public BlocScreen, public BackHandler {
    Q_OBJECT

  public:
    using ScreenFactory = std::function<QWidget*(AppBloc& bloc)>;

    PolicyScreen(AppBloc& bloc, bool offersDeletion, QWidget* parent = nullptr);

    // How the login screen is made after the account is deleted; the application shell sets it
    // once at start. Without one the screens stay (and the
    // debug output says so).
    static void setLoginScreenFactory(ScreenFactory factory);

    bool offersDeletion() const { return offersDeletion_; }
    bool isDeleting() const { return deleting_; }
    // What the deletion item does: asks, and on yes adds DeleteAccountEvent.
    void askDeletion();

    bool onBackRequested() override;

  protected:
    void onState(const std::shared_ptr<const AppState>& state) override;
    void onLanguageChanged() override;

  private:
    void rebuild();

    bool offersDeletion_;
    bool deleting_ = false;
};

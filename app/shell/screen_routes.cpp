/*
 * Builds the screens and dialogs that the main flow opens. Each function news up one widget and
 * hands ownership to the caller. install breaks the dependency cycle: it gives the location and
 * policy screens factories for the main and login screens, so those screens never include them.
 */
#include "app/shell/screen_routes.h"

#include "app/dialogs/settings_dialog.h"
#include "app/screens/bags/bag_list_screen.h"
#include "app/screens/locations/location_fractions_screen.h"
#include "app/screens/locations/location_screen.h"
#include "app/screens/mains/login_screen/login_screen.h"
#include "app/screens/mains/main_screen/main_screen.h"
#include "app/screens/mains/policy_screen/policy_screen.h"
#include "app/screens/terms/next_terms_screen.h"
#include "app/screens/terms/prev_terms_screen.h"

namespace ScreenRoutes {

void install() {
    // A function-local static runs its initialiser once, even if install is called from several
    // threads, so the factories are set a single time.
    static const bool done = [] {
        LocationScreen::setMainScreenFactory([](AppBloc& bloc) { return new MainScreen(bloc); });
        PolicyScreen::setLoginScreenFactory([](AppBloc& bloc) { return new LoginScreen(bloc); });
        return true;
    }();
    (void)done;
}

QWidget* locationScreen(AppBloc& bloc) {
    return new LocationScreen(bloc);
}

QWidget* policyScreen(AppBloc& bloc, bool withDeletion) {
    return new PolicyScreen(bloc, withDeletion);
}

QWidget* nextTermsScreen(AppBloc& bloc) {
    return new NextTermsScreen(bloc);
}

QWidget* prevTermsScreen(AppBloc& bloc) {
    return new PrevTermsScreen(bloc);
}

QWidget* bagListScreen(AppBloc& bloc, RecordPtr<Term> term) {
    return new BagListScreen(bloc, std::move(term));
}

QWidget* locationFractionsScreen(AppBloc& bloc, const Schedule& schedule) {
    return new LocationFractionsScreen(bloc, schedule);
}

// The task comes straight from SettingsDialog::ask; its result is the edited user or null.
QCoro::Task<RecordPtr<User>> settingsDialog(QWidget* parent, RecordPtr<User> user) {
    return SettingsDialog::ask(parent, std::move(user));
}

}  // namespace ScreenRoutes

/*
 * Supplies the coming-terms variant of TermsListScreen: the next_title text, NextTermsScreenEvent
 * as the load request, the three NextTermsScreen states as its family, and the successful state's
 * terms as the list.
 */
#include "app/screens/terms/next_terms_screen.h"

#include "jux_common/extensions/object.h"

NextTermsScreen::NextTermsScreen(AppBloc& bloc, QWidget* parent) : TermsListScreen(bloc, parent) {
    // Called here, not in the base constructor, because rebuild and load reach overrides that
    // exist only once this object is built.
    start();
}

QString NextTermsScreen::title() const {
    return words().next_title();
}

void NextTermsScreen::load() {
    bloc().add<NextTermsScreenEvent>();
}

bool NextTermsScreen::isFamily(const AppState& state) const {
    return ObjExt::isA<NextTermsScreenInProgress, NextTermsScreenSuccessful, NextTermsScreenFailed>(
        state);
}

const RecordList<Term>* NextTermsScreen::termsOf(const AppState& state) const {
    if (!ObjExt::isA<NextTermsScreenSuccessful>(state)) return nullptr;
    return &static_cast<const NextTermsScreenSuccessful&>(state).terms;
}

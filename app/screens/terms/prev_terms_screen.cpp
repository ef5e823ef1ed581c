/*
 * Supplies the past-terms variant of TermsListScreen: the prev_title text, PrevTermsScreenEvent as
 * the load request, the three PrevTermsScreen states as its family, and the successful state's
 * terms as the list.
 */
#include "app/screens/terms/prev_terms_screen.h"

#include "jux_common/extensions/object.h"

PrevTermsScreen::PrevTermsScreen(AppBloc& bloc, QWidget* parent) : TermsListScreen(bloc, parent) {
    // start must come last here, because the base class's first build and load call the virtual
    // overrides declared in this class.
    start();
}

QString PrevTermsScreen::title() const {
    return words().prev_title();
}

void PrevTermsScreen::load() {
    bloc().add<PrevTermsScreenEvent>();
}

bool PrevTermsScreen::isFamily(const AppState& state) const {
    return ObjExt::isA<PrevTermsScreenInProgress, PrevTermsScreenSuccessful, PrevTermsScreenFailed>(
        state);
}

const RecordList<Term>* PrevTermsScreen::termsOf(const AppState& state) const {
    if (!ObjExt::isA<PrevTermsScreenSuccessful>(state)) return nullptr;
    return &static_cast<const PrevTermsScreenSuccessful&>(state).terms;
}

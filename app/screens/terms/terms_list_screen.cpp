/*
 * Keeps the shown list and a loading flag, both driven by states of the derived screen's family,
 * and replaces the whole frame on each change. Derived screens supply title, load request, family
 * test and list extraction. Taps lead to a bag list whose closing triggers a reload.
 */
#include "app/screens/terms/terms_list_screen.h"

#include <QPointer>

#include "app/screens/bags/bag_list_screen.h"
#include "app/widgets/term/term_widget.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

TermsListScreen::TermsListScreen(AppBloc& bloc, QWidget* parent) : BlocScreen(bloc, parent) {}

void TermsListScreen::start() {
    rebuild();
    load();
}

void TermsListScreen::onState(const std::shared_ptr<const AppState>& state) {
    if (!isFamily(*state)) return;
    const RecordList<Term>* terms = termsOf(*state);
    // InProgress and Failed both give null, so a failure shows the loading indicator rather than
    // an error.
    loading_ = terms == nullptr;
    // Copied, so the list stays valid after the state object is dropped.
    terms_ = terms ? *terms : RecordList<Term>{};
    rebuild();
}

void TermsListScreen::onLanguageChanged() {
    rebuild();
    load();
}

void TermsListScreen::rebuild() {
    QWidget* body;
    if (loading_) {
        body = loadingBody();
    } else {
        QList<QWidget*> items;
        for (int i = 0; i < static_cast<int>(terms_.size()); ++i) {
            // The lambda captures the index rather than the term; openBagList looks the term up
            // again and checks the bounds.
            items.append(new TermWidget(
                terms_[i], [this, i] { openBagList(i); }, words()));
        }
        body = itemList(items);
    }
    setFrame(new ScreenWidget(new ListTileWidget(nullptr, title()), body));
}

QList<TermWidget*> TermsListScreen::items() const {
    return frame() ? frame()->body()->findChildren<TermWidget*>() : QList<TermWidget*>{};
}

void TermsListScreen::openBagList(int index) {
    if (index < 0 || index >= static_cast<int>(terms_.size())) return;
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    // The bag list may close after this screen is destroyed; the guard then skips the reload.
    QPointer<TermsListScreen> self(this);
    navigator->push(new BagListScreen(bloc(), terms_[index]), [self](const QVariant&) {
        if (self) self->load();
    });
}

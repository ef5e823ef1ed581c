/*
 * Lists the bags of one term by asking the bloc for them and redrawing the whole frame from each
 * state it answers. The constructor draws a loading frame and then adds the event. onState keeps
 * the successful state's term in shown_ and rebuilds, so every relevant state swaps the frame.
 * rebuild wires confirm and openFractions into each BagWidget. confirm reads shown_ rather than
 * term_, so it works on the term last loaded.
 */
#include "app/screens/bags/bag_list_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <chrono>

#include "app/screens/bags/bag_fractions_screen.h"
#include "app/widgets/bag/bag_widget.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/dialogs/int_input_dialog.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

BagListScreen::BagListScreen(AppBloc& bloc, RecordPtr<Term> term, QWidget* parent)
    : BlocScreen(bloc, parent), term_(std::move(term)) {
    // Rebuilding before loading gives the screen a loading frame while shown_ is still null, so
    // frame() and items() have something to show before any state arrives.
    rebuild();
    load();
}

bool BagListScreen::canConfirm(const DateTime& date) {
    // For example, when now is Monday 10:00 the limit falls on the following Monday. A term dated
    // that Monday compares as 0 and passes; one dated the Tuesday after compares above 0 and is
    // refused.
    const DateTime limit = DateTime::now().add(std::chrono::seconds(604800));
    return DateTimeExtensions::compareDate(date, limit) <= 0;
}

void BagListScreen::load() {
    bloc().add<BagListScreenEvent>(term_);
}

void BagListScreen::onState(const std::shared_ptr<const AppState>& state) {
    // States meant for other screens are ignored, so this screen does not redraw while the bloc
    // serves them.
    if (!ObjExt::isA<BagListScreenInProgress, BagListScreenSuccessful, BagListScreenFailed>(
            state)) {
        return;
    }
    // InProgress and Failed both clear shown_, which takes the list back to the loading indicator
    // instead of leaving the earlier bags on screen.
    shown_ = ObjExt::isA<BagListScreenSuccessful>(state)
                 ? static_cast<const BagListScreenSuccessful&>(*state).term
                 : nullptr;
    rebuild();
    // onState gets each state once, so a failure's message is shown once.
    if (ObjExt::isA<BagListScreenFailed>(state)) {
        GlobalSnackBar::show(this, static_cast<const BagListScreenFailed&>(*state).message);
    }
}

void BagListScreen::onLanguageChanged() {
    // The new frame takes the title in the new language; the reload then brings the bags again.
    rebuild();
    load();
}

void BagListScreen::rebuild() {
    QWidget* body;
    if (!shown_) {
        body = loadingBody();
    } else {
        // The decision is taken once per rebuild from term_, the term the screen was opened with,
        // and holds for every item.
        const bool confirmable = canConfirm(term_->date);
        QList<QWidget*> items;
        for (const RecordPtr<Bag>& bag : shown_->bags) {
            std::function<void()> onConfirm;
            // When the term cannot be confirmed, onConfirm stays an empty function. Each lambda
            // holds its own copy of the bag pointer.
            if (confirmable) onConfirm = [this, bag] { confirm(bag); };
            items.append(new BagWidget(
                bag, [this, bag] { openFractions(bag); }, std::move(onConfirm)));
        }
        body = itemList(items);
    }
    setFrame(new ScreenWidget(new ListTileWidget(nullptr, words().bag_list_title()), body));
}

QList<BagWidget*> BagListScreen::items() const {
    // The search covers only the body of the current frame, so items of a replaced frame that is
    // still waiting for deletion are not returned.
    return frame() ? frame()->body()->findChildren<BagWidget*>() : QList<BagWidget*>{};
}

void BagListScreen::confirm(RecordPtr<Bag> bag) {
    // The term is taken before the dialog opens. While loading there is no term, so nothing is
    // asked.
    const RecordPtr<Term> term = shown_;
    if (!term) return;
    // The dialog may outlive the screen; the QPointer turns null if the screen is destroyed, and
    // the continuation then returns.
    QPointer<BagListScreen> self(this);
    QCoro::connect(IntInputDialog::ask(this, words().bags_count_dialog_label(),
                                       words().bags_count_dialog_title()),
                   this, [self, term, bag](std::optional<int> count) {
                       // A cancelled dialog gives no value and adds nothing; a count of 0 is still
                       // sent.
                       if (!self || !count) return;
                       self->bloc().add<ConfirmationEvent>(term, bag, *count);
                   });
}

void BagListScreen::openFractions(RecordPtr<Bag> bag) {
    // Outside a navigator there is nothing to push onto, and the tap does nothing.
    if (Navigator* navigator = Navigator::of(this)) {
        navigator->push(new BagFractionsScreen(bloc(), std::move(bag)));
    }
}

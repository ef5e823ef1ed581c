// BagListScreen: the bags collected on one term. Opened from the main screen's next term and from
// the items of the term lists, on top of them.
//
// - Adds BagListScreenEvent with its term when made and again when the language changes.
// - Rebuilds on BagListScreenInProgress, -Successful and -Failed only: on the successful state
//   one BagWidget per bag of the state's term, in the order carried; otherwise the loading
//   indicator. BagListScreenFailed also shows its message in the snack bar, once.
// - A tap on an item opens BagFractionsScreen for that bag.
// - Items get a confirm action (the count badge and the edit icon) only while the screen's term
//   is dated on or before the day of now + 7 days (canConfirm): past terms can be confirmed, terms
//   further ahead cannot. The action asks for the number of bags (IntInputDialog); a number (0
//   for an empty field) adds ConfirmationEvent with the latest successful state's term, the bag
//   and the number; a cancelled dialog adds nothing.
#pragma once

#include "app/models/bag.h"
#include "app/models/term.h"
#include "app/screens/bloc_screen.h"

class BagWidget;

class BagListScreen : public BlocScreen {
    Q_OBJECT

  public:
    BagListScreen(AppBloc& bloc, RecordPtr<Term> term, QWidget* parent = nullptr);

    const RecordPtr<Term>& term() const { return term_; }
    // The term of the successful state shown now, or null while loading.
    const RecordPtr<Term>& shownTerm() const { return shown_; }
    QList<BagWidget*> items() const;

    // Whether a term dated `date` may be confirmed now: its day is not later than the day of the
    // present moment plus 604 800 seconds.
    static bool canConfirm(const DateTime& date);

    // The confirm action of the item of `bag`: asks for the count, then confirms it.
    void confirm(RecordPtr<Bag> bag);
    void openFractions(RecordPtr<Bag> bag);

  protected:
    void onState(const std::shared_ptr<const AppState>& state) override;
    void onLanguageChanged() override;

  private:
    void rebuild();
    void load();

    RecordPtr<Term> term_;
    RecordPtr<Term> shown_;
};

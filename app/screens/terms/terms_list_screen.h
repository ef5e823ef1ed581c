// TermsListScreen: what the coming-terms and past-terms screens share. The screen asks the state
// machine for its list when it is made, again each time a bag list opened from one of its items
// is closed (so that a confirmation made there shows at once in the item's colour), and again
// when the language changes. It rebuilds on the three states of its own family only: on the
// successful one it lists the terms carried, one TermWidget per term in the order received, with
// 4 pixels between them (an empty list gives an empty body, not the loading indicator); on the
// other two it shows the loading indicator. It has no one-time reaction to any state.
#pragma once

#include "app/models/term.h"
#include "app/screens/bloc_screen.h"

class TermWidget;

class TermsListScreen : public BlocScreen {
    Q_OBJECT

  public:
    // The terms of the successful state shown now (empty while loading).
    const RecordList<Term>& terms() const { return terms_; }
    bool isLoading() const { return loading_; }
    QList<TermWidget*> items() const;
    // Opens the bag list of the index-th term shown, as a tap on its item does.
    void openBagList(int index);

  protected:
    explicit TermsListScreen(AppBloc& bloc, QWidget* parent = nullptr);

    // The derived screen's constructor calls this last: first build, then the first load.
    void start();

    virtual QString title() const = 0;
    virtual void load() = 0;
    virtual bool isFamily(const AppState& state) const = 0;
    // The state's list when it is the family's successful state, else null.
    virtual const RecordList<Term>* termsOf(const AppState& state) const = 0;

    void onState(const std::shared_ptr<const AppState>& state) override;
    void onLanguageChanged() override;

  private:
    void rebuild();

    RecordList<Term> terms_;
    bool loading_ = true;
};

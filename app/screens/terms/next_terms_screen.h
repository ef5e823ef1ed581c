// NextTermsScreen: the coming collection dates of the user's location (the terms after the next
// one, which the main screen shows itself), titled "Next terms" / "Kolejne terminy". Adds
// NextTermsScreenEvent when made, when a bag list opened from it closes and when the language
// changes; rebuilds on NextTermsScreenInProgress, -Successful and -Failed only.
#pragma once

#include "app/screens/terms/terms_list_screen.h"

class NextTermsScreen : public TermsListScreen {
    Q_OBJECT

  public:
    explicit NextTermsScreen(AppBloc& bloc, QWidget* parent = nullptr);

  protected:
    QString title() const override;
    void load() override;
    bool isFamily(const AppState& state) const override;
    const RecordList<Term>* termsOf(const AppState& state) const override;
};

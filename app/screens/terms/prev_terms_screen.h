// PrevTermsScreen: the past collection dates of the user's location (the terms before the next
// one, newest first), titled "Previous terms" / "Poprzednie terminy". Adds PrevTermsScreenEvent
// when made, when a bag list opened from it closes and when the language changes; rebuilds on
// PrevTermsScreenInProgress, -Successful and -Failed only.
#pragma once

#include "app/screens/terms/terms_list_screen.h"

class PrevTermsScreen : public TermsListScreen {
    Q_OBJECT

  public:
    explicit PrevTermsScreen(AppBloc& bloc, QWidget* parent = nullptr);

  protected:
    QString title() const override;
    void load() override;
    bool isFamily(const AppState& state) const override;
    const RecordList<Term>* termsOf(const AppState& state) const override;
};

// MainScreen: the resident's home. The title element is the user's location (a tap replaces the
// screen with the location choice); the body is the status panel of the next collection (a tap
// opens the bag list of that term) and the menu; the bottom bar logs out (after a confirmation)
// or opens the privacy policy with the account deletion.
//
// - Adds MainScreenEvent when made, when the language changes, and when the bag list opened from
//   the status panel (or the administration tools) closes.
// - Rebuilds on MainScreenInProgress and MainScreenSuccessful only: the schedule of the latest
//   successful state, or the loading indicator in the title and the body. Made while
//   MainScreenFailed is current, it shows that state's message in the body.
// - Reacts to MainScreenFailed (the message in the snack bar) and LogoutSuccessful (replaced by
//   LoginScreen).
// - The menu: Next terms, Previous terms, How to segregate, Settings (the dialog's user goes back
//   as SettingsDialogEvent), a gap; administrators' tools arrive with the administration.
// - The title bar also offers the coming collections as an iCalendar file (exportCalendar).
#pragma once

#include "app/classes/schedule.h"
#include "app/screens/mains/main_flow_screen.h"

class MenuItemWidget;
class TermStatusWidget;
class MainLocationWidget;

class MainScreen : public MainFlowScreen {
    Q_OBJECT

  public:
    explicit MainScreen(AppBloc& bloc, QWidget* parent = nullptr);

    // The schedule shown (null while loading).
    const Schedule* schedule() const;
    // The parts of the present content (null when not shown).
    TermStatusWidget* statusPanel() const { return status_; }
    MainLocationWidget* locationPanel() const { return location_; }
    const QList<MenuItemWidget*>& menuItems() const { return menu_; }

    // What the parts do.
    void openBagList();
    void changeLocation();
    void openNextTerms();
    void openPrevTerms();
    void openSortingGuide();
    void openSettings();
    void logout();
    void openPolicy();
    // Asks for a file and writes the coming collections into it as iCalendar.
    void exportCalendar();
    // Writes the coming collections of the shown schedule (the next term and those after it) to
    // `path`, replacing the file whole; the error text, or nothing.
    std::optional<QString> writeCalendar(const QString& path) const;
    // The title of the export's action and dialog.
    static QString calendarTitle();

  protected:
    bool rebuildsOn(const AppState& state) const override;
    void react(const std::shared_ptr<const AppState>& state) override;
    QWidget* build(const std::shared_ptr<const AppState>& state) override;
    void languageChanged() override;

  private:
    QWidget* menu(const Schedule& schedule);

    TermStatusWidget* status_ = nullptr;
    MainLocationWidget* location_ = nullptr;
    QList<MenuItemWidget*> menu_;
    bool leaving_ = false;
};

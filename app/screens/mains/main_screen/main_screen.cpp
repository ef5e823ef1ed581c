/*
 * The resident's home screen: build() turns the shown state into a page with the location title,
 * the next-term status panel and the menu when a schedule is shown, and loading indicators or a
 * failure message otherwise. The part pointers status_, location_ and menu_ are reset on every
 * build, so they only ever refer to the present content. Actions push screens onto the navigator
 * or replace this screen, and leaving_ then stops react() from acting on later states. Dialog
 * actions run as coroutines holding a QPointer, so the bloc is touched only if the screen still
 * exists when the answer arrives.
 */
#include "app/screens/mains/main_screen/main_screen.h"

#include <QCoro/QCoroTask>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/classes/ics_export.h"
#include "app/screens/mains/login_screen/login_screen.h"
#include "app/screens/mains/screen_parts.h"
#include "app/shell/screen_routes.h"
#include "app/translations/translations.h"
#include "app/widgets/location/main_location_widget.h"
#include "app/widgets/term/term_status_widget.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/dialogs/confirmation_dialog.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/menu_item_widget/menu_item_widget.h"
#include "jux_common/widgets/message_widget/message_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

MainScreen::MainScreen(AppBloc& bloc, QWidget* parent) : MainFlowScreen(bloc, parent) {
    setObjectName(QStringLiteral("MainScreen"));
    // The event is added before start(), so the first content is built from whatever state the
    // bloc holds at that moment; later states come through the subscription start() makes.
    bloc.add<MainScreenEvent>();
    start();
}

const Schedule* MainScreen::schedule() const {
    // The pointer points into the shown state object, so it is valid only while that state stays
    // shown; a later MainScreenInProgress replaces it and makes this null.
    if (!ObjExt::isA<MainScreenSuccessful>(shownState())) return nullptr;
    return &static_cast<const MainScreenSuccessful&>(*shownState()).schedule;
}

bool MainScreen::rebuildsOn(const AppState& state) const {
    // MainScreenFailed is left out, so a failure keeps the last schedule on screen and only
    // reaches react() as a snack bar.
    return ObjExt::isA<MainScreenInProgress, MainScreenSuccessful>(state);
}

void MainScreen::react(const std::shared_ptr<const AppState>& state) {
    // Once a replacement has begun, later states are ignored so that no second screen is made.
    if (leaving_) return;
    if (ObjExt::isA<MainScreenFailed>(state)) {
        GlobalSnackBar::show(this, static_cast<const MainScreenFailed&>(*state).message);
    } else if (ObjExt::isA<LogoutSuccessful>(state)) {
        leaving_ = true;
        replaceWith(new LoginScreen(bloc()));
    }
}

void MainScreen::languageChanged() {
    bloc().add<MainScreenEvent>();
}

QWidget* MainScreen::build(const std::shared_ptr<const AppState>& state) {
    const AppLocalizations& words = AppLocalizations::of();
    // The old content is deleted later by the base, so its parts are forgotten first and the
    // accessors never return widgets of a page being removed.
    status_ = nullptr;
    location_ = nullptr;
    menu_.clear();

    QWidget* title = nullptr;
    QWidget* body = nullptr;
    // Example: the shown state is MainScreenInProgress, so the schedule is null, the state is not
    // MainScreenFailed, and both title and body become loading indicators.
    const Schedule* shown = schedule();
    if (shown) {
        location_ = new MainLocationWidget(shown->location, [this] { changeLocation(); });
        title = location_;
        body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(8, 0, 8, 0);
        column->setSpacing(0);
        status_ = new TermStatusWidget(shown->getNextTerm(), [this] { openBagList(); });
        column->addWidget(status_);
        column->addSpacing(8);
        column->addWidget(menu(*shown), 1);
    } else if (ObjExt::isA<MainScreenFailed>(state)) {
        title = new CustomProgressWidget(words.progress_loading());
        auto* message = new MessageWidget(static_cast<const MainScreenFailed&>(*state).message);
        body = ScreenParts::centredVertically(message);
    } else {
        title = new CustomProgressWidget(words.progress_loading());
        body = new CustomProgressWidget(words.progress_loading());
    }
    if (!shown) title->setFixedHeight(72);

    auto* bottom = new BottomBarWidget(
        {new BottomBarItemWidget(words.logoff(), QStringLiteral("assets/icons/logout.svg"),
                                 std::nullopt, [this] { logout(); }),
         new BottomBarItemWidget(words.policy_title(), QStringLiteral("assets/icons/policy.svg"),
                                 std::nullopt, [this] { openPolicy(); })});
    auto* screen = new ScreenWidget(title, body, bottom);
    // The calendar action is offered only with a schedule, as exportCalendar() and writeCalendar()
    // do nothing without one.
    if (shown)
        screen->addAction(QStringLiteral("assets/icons/calendar.svg"), calendarTitle(),
                          [this] { exportCalendar(); });
    return screen;
}

QWidget* MainScreen::menu(const Schedule& schedule) {
    const AppLocalizations& words = AppLocalizations::of();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const auto add = [&](const char* icon, const QString& text, std::function<void()> action) {
        auto* item = new MenuItemWidget(QString::fromLatin1(icon), text, std::move(action));
        // Items are appended in the order they are added, so menuItems() lists next terms,
        // previous terms, segregation and settings, as on screen.
        menu_.append(item);
        column->addWidget(item);
    };
    add("assets/icons/next.svg", words.next_title(), [this] { openNextTerms(); });
    add("assets/icons/previous.svg", words.prev_title(), [this] { openPrevTerms(); });
    add("assets/icons/bag.svg", words.menu_how_to_segregate(), [this] { openSortingGuide(); });
    add("assets/icons/settings.svg", words.menu_settings(), [this] { openSettings(); });
    column->addSpacing(8 - 4);  // the gap: the kit's standard height, less the list's own gap
    (void)schedule;  // the administrators' entry follows the gap once the administration exists
    // The stretch keeps the items at the top when the list is shorter than the scroll area.
    column->addStretch(1);
    return ScreenParts::verticalScroll(list);
}

void MainScreen::openBagList() {
    const Schedule* shown = schedule();
    if (!shown) return;
    RecordPtr<Term> next = shown->getNextTerm();
    if (!next) return;
    // Closing the bag list adds MainScreenEvent, so the schedule and the status panel are loaded
    // again.
    if (Navigator* nav = navigator())
        nav->push(ScreenRoutes::bagListScreen(bloc(), next),
                  [this](const QVariant&) { bloc().add<MainScreenEvent>(); });
}

void MainScreen::changeLocation() {
    // Set before the replacement so that states delivered while it happens are not acted on.
    leaving_ = true;
    replaceWith(ScreenRoutes::locationScreen(bloc()));
}

void MainScreen::openNextTerms() {
    if (Navigator* nav = navigator()) nav->push(ScreenRoutes::nextTermsScreen(bloc()));
}

void MainScreen::openPrevTerms() {
    if (Navigator* nav = navigator()) nav->push(ScreenRoutes::prevTermsScreen(bloc()));
}

void MainScreen::openSortingGuide() {
    const Schedule* shown = schedule();
    if (!shown) return;
    if (Navigator* nav = navigator())
        nav->push(ScreenRoutes::locationFractionsScreen(bloc(), *shown));
}

void MainScreen::openSettings() {
    const Schedule* shown = schedule();
    if (!shown || !shown->user) return;
    // The screen may be deleted while the dialog is open, so the coroutine takes a QPointer and
    // checks it after co_await; a null user from the dialog adds nothing.
    [](QPointer<MainScreen> self, RecordPtr<User> user) -> QCoro::Task<> {
        RecordPtr<User> edited = co_await ScreenRoutes::settingsDialog(self, user);
        if (self && edited) self->bloc().add<SettingsDialogEvent>(edited);
    }(this, shown->user);
}

void MainScreen::logout() {
    [](QPointer<MainScreen> self) -> QCoro::Task<> {
        const std::optional<bool> yes =
            co_await ConfirmationDialog::ask(self, AppLocalizations::of().logoff_confirm());
        // An empty answer counts as no, as value_or(false) makes it.
        if (self && yes.value_or(false)) self->bloc().add<LogoutEvent>();
    }(this);
}

void MainScreen::openPolicy() {
    if (Navigator* nav = navigator()) nav->push(ScreenRoutes::policyScreen(bloc(), true));
}

QString MainScreen::calendarTitle() {
    // Read from the current localization on each call, so a rebuild after a language change gets
    // the new title.
    return AppLocalizations::of().next_title() + QStringLiteral(" (iCalendar)");
}

void MainScreen::exportCalendar() {
    if (!schedule()) return;
    // The dialog is shown without blocking through open() and deletes itself on close; the
    // connection uses this screen as context, so no path is handled after the screen is gone.
    auto* dialog = new QFileDialog(this, calendarTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("iCalendar (*.ics)"));
    dialog->setDefaultSuffix(QStringLiteral("ics"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(QStringLiteral("varn.ics"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (const auto failure = writeCalendar(path)) GlobalSnackBar::show(this, *failure);
    });
    dialog->open();
}

std::optional<QString> MainScreen::writeCalendar(const QString& path) const {
    const Schedule* shown = schedule();
    // Without a schedule or user nothing is written and the result is the same as on success.
    if (!shown || !shown->user) return std::nullopt;
    // The next term comes first, then those after it; with no next term the list stays empty and
    // the calendar is written without terms.
    RecordList<Term> coming;
    if (RecordPtr<Term> next = shown->getNextTerm()) {
        coming.push_back(next);
        const RecordList<Term> later = shown->getNextTerms();
        coming.insert(coming.end(), later.begin(), later.end());
    }
    const QByteArray text =
        IcsExport::calendar(*shown->location, coming, shown->user->daysBefore, shown->user->hour,
                            IcsExport::texts(), DateTime::now());
    QSaveFile file(path);
    // A short write counts as failure; QSaveFile replaces the target only on commit, so a failed
    // export leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

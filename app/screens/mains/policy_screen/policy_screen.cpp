#include "app/screens/mains/policy_screen/policy_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "jux_common/dialogs/confirmation_dialog.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/markdown_widget/markdown_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

namespace {

PolicyScreen::ScreenFactory& loginScreenFactory() {
    static PolicyScreen::ScreenFactory factory;
    return factory;
}

}  // namespace

PolicyScreen::PolicyScreen(AppBloc& bloc, bool offersDeletion, QWidget* parent)
    : BlocScreen(bloc, parent), offersDeletion_(offersDeletion) {
    deleting_ = ObjExt::isA<DeleteAccountInProgress>(bloc.state());
    rebuild();
}

void PolicyScreen::setLoginScreenFactory(ScreenFactory factory) {
    loginScreenFactory() = std::move(factory);
}

void PolicyScreen::onState(const std::shared_ptr<const AppState>& state) {
    // The screen follows every state, but only whether a deletion is under way changes what it
    // shows; the policy view is kept otherwise, so that its scroll position stays.
    const bool deleting = ObjExt::isA<DeleteAccountInProgress>(state);
    if (deleting != deleting_) {
        deleting_ = deleting;
        rebuild();
    }
    if (offersDeletion_ && ObjExt::isA<DeleteAccountSuccessful>(state)) {
        Navigator* navigator = Navigator::of(this);
        if (!navigator) return;
        if (!loginScreenFactory()) {
            qWarning("PolicyScreen: no login screen factory set; the screens stay");
            return;
        }
        navigator->pushAndRemoveAll(loginScreenFactory()(bloc()));
    }
}

void PolicyScreen::onLanguageChanged() {
    rebuild();
}

void PolicyScreen::rebuild() {
    const AppLocalizations& w = words();
    auto* title = new ListTileWidget(nullptr, w.policy_title().toUpper());
    QWidget* body =
        deleting_ ? static_cast<QWidget*>(new CustomProgressWidget(w.delete_account_in_progress()))
                  : new MarkdownWidget();
    BottomBarWidget* bottom = nullptr;
    if (offersDeletion_ && !deleting_) {
        bottom = new BottomBarWidget(
            {new BottomBarItemWidget(w.delete_account(), QStringLiteral("assets/icons/delete.svg"),
                                     std::nullopt, [this] { askDeletion(); })});
    }
    setFrame(new ScreenWidget(title, body, bottom));
    // The back action is refused while the account is being deleted, so the arrow goes too
    // (the frame shows it on being shown when a page lies below).
    if (deleting_) frame()->backButton()->hide();
}

void PolicyScreen::askDeletion() {
    QPointer<PolicyScreen> self(this);
    QCoro::connect(ConfirmationDialog::ask(this, words().delete_account_confirm()), this,
                   [self](std::optional<bool> answer) {
                       if (self && answer.value_or(false)) self->bloc().add<DeleteAccountEvent>();
                   });
}

bool PolicyScreen::onBackRequested() {
    return !deleting_;
}

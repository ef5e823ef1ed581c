// The policy screen driven through the real state machine over the scripted service: with and
// without the deletion item, the confirmation question, the back action refused while the
// account is being deleted, the login screen as the only screen afterwards, a refused deletion;
// pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/screens/mains/policy_screen/policy_screen.h"
#include "app/screens/views_fixture.h"
#include "jux_common/dialogs/confirmation_dialog.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/markdown_widget/markdown_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

using views_test::ViewsTest;

// Casts without a check: when the screen was built without a bottom bar, bottomBar() gives null
// and static_cast keeps it null, which the tests use to tell the two constructions apart.
BottomBarWidget* bottomBarOf(const PolicyScreen* screen) {
    return static_cast<BottomBarWidget*>(screen->frame()->bottomBar());
}

// Every test replaces PolicyScreen's static login screen factory with one that builds a plain
// QWidget named "login screen", so the page shown after a deletion is recognised by its object
// name.
class PolicyScreenTest : public ViewsTest {
  public:
    void SetUp() override {
        ViewsTest::SetUp();
        PolicyScreen::setLoginScreenFactory([](AppBloc&) {
            auto* page = new QWidget;
            page->setObjectName("login screen");
            return page;
        });
    }
    void TearDown() override {
        // The factory is static, so it is reset to an empty function before the base teardown;
        // otherwise the lambda would stay installed for later tests in the same process.
        PolicyScreen::setLoginScreenFactory({});
        ViewsTest::TearDown();
    }

    // Presses the deletion item and gives back the question it opened.
    static ConfirmationDialog* pressDelete(PolicyScreen* screen) {
        BottomBarWidget* bar = bottomBarOf(screen);
        // Gives null instead of clicking when the bar is missing or does not hold exactly one
        // item, so the caller's ASSERT_NE reports it rather than indexing out of range.
        if (!bar || bar->items().size() != 1) return nullptr;
        bar->items()[0]->click();
        // Events are processed once so that whatever the click queued has run before the question
        // is looked up among the screen's children.
        QApplication::processEvents();
        return screen->findChild<ConfirmationDialog*>();
    }
};

// Built with false, as when opened from the login screen: the policy text is shown without a
// bottom bar, and back still leads to the fixture's base page.
TEST_F(PolicyScreenTest, FromTheLoginScreenThereIsNoBottomBarAndBackReturns) {
    auto* screen = open(new PolicyScreen(*bloc, false));
    auto* title = static_cast<ListTileWidget*>(screen->frame()->title());
    EXPECT_EQ(title->titleWidget()->text(), "PRIVACY POLICY");
    auto* policy = qobject_cast<MarkdownWidget*>(screen->frame()->body());
    ASSERT_NE(policy, nullptr);
    EXPECT_FALSE(policy->markdown().isEmpty()) << "the policy document of the assets";
    EXPECT_EQ(screen->frame()->bottomBar(), nullptr);
    navigator->maybePop();
    navigator->finishTransition();
    EXPECT_EQ(navigator->currentPage(), base);
}

// Both ways of declining are tried on the same screen; each must leave no new state, no
// setuser.php call and the policy screen on top, which also shows the item opens a fresh question
// after an earlier refusal.
TEST_F(PolicyScreenTest, OnlyYesDeletesTheAccount) {
    seed();
    auto* screen = open(new PolicyScreen(*bloc, true));
    ASSERT_NE(bottomBarOf(screen), nullptr);
    ASSERT_EQ(bottomBarOf(screen)->items().size(), 1);
    EXPECT_EQ(bottomBarOf(screen)->items()[0]->text(), "Delete account");

    struct Case {
        const char* name;
        std::function<void(ConfirmationDialog*)> answer;
    };
    const Case cases[] = {
        {"no", [](ConfirmationDialog* d) { d->noButton()->click(); }},
        {"dismissed", [](ConfirmationDialog* d) { d->reject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmationDialog* question = pressDelete(screen);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->messageWidget()->text(),
                  "Are you sure you want to delete your account and all associated data?");
        // Drops the states delivered so far, so the empty check afterwards sees only what the
        // answer caused.
        takeStates();
        c.answer(question);
        waitIdle();
        EXPECT_TRUE(takeStates().empty());
        EXPECT_TRUE(service.sent("setuser.php").empty());
        EXPECT_EQ(navigator->currentPage(), screen);
    }
}

TEST_F(PolicyScreenTest, BackIsRefusedWhileDeletingAndAfterwardsLoginIsTheOnlyScreen) {
    seed();
    auto* screen = open(new PolicyScreen(*bloc, true));
    ConfirmationDialog* question = pressDelete(screen);
    ASSERT_NE(question, nullptr);

    // Checked the moment the deletion is under way (the probe runs after the screen's own slot,
    // and the handler then waits for the service).
    bool checked = false;
    // Besides the deleting view, the probe tries both ways back, maybePop and the Escape key, and
    // expects the navigator depth and top page unchanged while the deletion runs.
    auto probe = QObject::connect(
        bloc.get(), &AppBloc::stateChanged, [&](std::shared_ptr<const AppState> state) {
            if (!ObjExt::isA<DeleteAccountInProgress>(state)) return;
            checked = true;
            EXPECT_TRUE(screen->isDeleting());
            auto* progress = qobject_cast<CustomProgressWidget*>(screen->frame()->body());
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->message(), "Deleting account");
            EXPECT_EQ(screen->frame()->bottomBar(), nullptr);
            EXPECT_FALSE(screen->frame()->backButton()->isVisible());
            const int depth = navigator->depth();
            navigator->maybePop();
            QTest::keyClick(navigator.get(), Qt::Key_Escape);
            navigator->finishTransition();
            EXPECT_EQ(navigator->depth(), depth);
            EXPECT_EQ(navigator->currentPage(), screen);
        });
    question->yesButton()->click();
    waitIdle();
    navigator->finishTransition();
    EXPECT_TRUE(ObjExt::isA<DeleteAccountSuccessful>(bloc->state()));
    ASSERT_EQ(service.sent("setuser.php").size(), 1u);
    // The account is deleted by a single setuser.php save whose payload carries Deleted set to 1.
    EXPECT_EQ(service.sent("setuser.php")[0]["Deleted"].get<int64_t>(), 1);
    // Depth 1 means the whole stack, base page included, was replaced by the login page rather
    // than having it pushed on top.
    EXPECT_EQ(navigator->depth(), 1);
    ASSERT_NE(navigator->currentPage(), nullptr);
    EXPECT_EQ(navigator->currentPage()->objectName(), "login screen");
    QObject::disconnect(probe);
    // checked proves the probe ran; without it the expectations inside would pass unnoticed if
    // DeleteAccountInProgress were never delivered.
    EXPECT_TRUE(checked);
}

TEST_F(PolicyScreenTest, RefusedDeletionBringsThePolicyAndTheItemBackWithoutAMessage) {
    seed();
    // refuseSaves makes the scripted setuser.php answer with a refusal instead of storing the
    // record.
    service.refuseSaves = true;
    auto* screen = open(new PolicyScreen(*bloc, true));
    ConfirmationDialog* question = pressDelete(screen);
    ASSERT_NE(question, nullptr);
    question->yesButton()->click();
    waitIdle();
    EXPECT_TRUE(ObjExt::isA<DeleteAccountFailed>(bloc->state()));
    EXPECT_FALSE(screen->isDeleting());
    EXPECT_NE(qobject_cast<MarkdownWidget*>(screen->frame()->body()), nullptr);
    ASSERT_NE(bottomBarOf(screen), nullptr);
    EXPECT_EQ(GlobalSnackBar::current(), nullptr);
    EXPECT_EQ(navigator->currentPage(), screen);
    navigator->maybePop();
    navigator->finishTransition();
    EXPECT_EQ(navigator->currentPage(), base) << "back works again";
}

// Needs no seed: only the translated title and item text are checked, after switchLanguage has
// sent QEvent::LanguageChange to every widget.
TEST_F(PolicyScreenTest, SwitchingTheLanguageRewordsTheScreen) {
    auto* screen = open(new PolicyScreen(*bloc, true));
    switchLanguage(QLocale::Polish);
    auto* title = static_cast<ListTileWidget*>(screen->frame()->title());
    EXPECT_EQ(title->titleWidget()->text(), QString::fromUtf8("POLITYKA PRYWATNOŚCI"));
    EXPECT_EQ(bottomBarOf(screen)->items()[0]->text(), QString::fromUtf8("Usuń konto"));
}

// Each language opens its own screen because a completed deletion leaves only the login page; the
// pictures are the plain screen, the question, and the screen the moment deletion starts.
TEST_F(PolicyScreenTest, PicturesWithTheDeletionItemAndWhileDeleting) {
    seed();
    for (QLocale::Language language : {QLocale::English, QLocale::Polish}) {
        switchLanguage(language);
        auto* screen = open(new PolicyScreen(*bloc, true));
        saveScreen("policy_screen");
        ConfirmationDialog* question = pressDelete(screen);
        ASSERT_NE(question, nullptr);
        saveDialog(question, "delete_account_dialog");
        question->noButton()->click();
        waitIdle();
        // The deletion under way, pictured the moment it starts.
        auto probe = QObject::connect(bloc.get(), &AppBloc::stateChanged,
                                      [&](std::shared_ptr<const AppState> state) {
                                          if (ObjExt::isA<DeleteAccountInProgress>(state))
                                              saveScreen("policy_screen_deleting");
                                      });
        // The second press opens a new question, and its yes starts the deletion the probe
        // pictures.
        pressDelete(screen)->yesButton()->click();
        waitIdle();
        QObject::disconnect(probe);
        navigator->finishTransition();
    }
}

}  // namespace

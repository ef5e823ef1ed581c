// The bag list and the bag's fractions driven through the real state machine over the scripted
// service: the confirm action's 7-day rule, the count dialog and what it sends, the badge, a
// refused save, the way to the fractions; the bag and fraction items on their own; pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/screens/bags/bag_fractions_screen.h"
#include "app/screens/bags/bag_list_screen.h"
#include "app/screens/views_fixture.h"
#include "app/widgets/bag/bag_base_widget.h"
#include "app/widgets/bag/bag_icon_widget.h"
#include "app/widgets/bag/bag_widget.h"
#include "app/widgets/bag/bag_widget_theme.h"
#include "app/widgets/fraction/fraction_base_widget.h"
#include "app/widgets/fraction/fraction_widget.h"
#include "jux_common/dialogs/int_input_dialog.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

using views_test::make;
using views_test::ViewsTest;

// "bag id:badge" of each item ("-" for an item without a badge), and whether it has the edit icon.
std::string describeItems(const QList<BagWidget*>& items) {
    // Gives, for example, "1:2+edit 3:-" for bag 1 with badge "2" and an edit icon followed by bag
    // 3 with neither.
    std::string text;
    for (BagWidget* item : items) {
        if (!text.empty()) text += " ";
        text += std::to_string(item->bag()->id) + ":";
        text += item->icon()->badge() ? item->icon()->badge()->text().toStdString() : "-";
        if (item->confirmButton()) text += "+edit";
    }
    return text;
}

// Adds to ViewsTest the term lookup, opening the bag list and pressing an item's edit icon.
class BagScreensTest : public ViewsTest {
  public:
    // The service's term with this id.
    RecordPtr<Term> term(int64_t id) {
        // Scans the service's term JSON in order. A missing id records a failure and returns null.
        for (const Json& json : service.terms)
            if (json["ID"].get<int64_t>() == id) return make(Term::fromJson(json));
        ADD_FAILURE() << "no term " << id;
        return nullptr;
    }

    BagListScreen* openBagList(int64_t termID) {
        // Waits for idle so the screen's load has finished before its items are read.
        auto* screen = open(new BagListScreen(*bloc, term(termID)));
        waitIdle();
        return screen;
    }

    // Null when no shown item carries that bag.
    static BagWidget* itemOf(BagListScreen* screen, int64_t bagID) {
        for (BagWidget* item : screen->items())
            if (item->bag()->id == bagID) return item;
        return nullptr;
    }

    // Presses the item's edit icon and gives back the count dialog it opened.
    static IntInputDialog* pressConfirm(BagListScreen* screen, int64_t bagID) {
        // Returns null when the item is absent or has no edit icon, as for terms more than seven
        // days ahead. processEvents lets the dialog open, and it is then looked up among the
        // screen's children.
        BagWidget* item = itemOf(screen, bagID);
        if (!item || !item->confirmButton()) return nullptr;
        item->confirmButton()->click();
        QApplication::processEvents();
        return screen->findChild<IntInputDialog*>();
    }
};

// Each term opens its own list. Terms up to 12 May, seven days after now, get a badge and the edit
// icon on every item; from 13 May items have neither.
TEST_F(BagScreensTest, ConfirmActionOnlyUpToSevenDaysAhead) {
    seed();
    // Now is Sunday 5 May 2024, 08:00.
    struct Case {
        int64_t term;
        const char* when;
        std::string items;
    };
    const Case cases[] = {
        {20, "22 April, past", "1:0+edit 3:0+edit"},
        {21, "29 April, past and confirmed", "1:2+edit 2:0+edit 4:0+edit"},
        {22, "6 May, tomorrow", "1:0+edit 3:0+edit 4:0+edit"},
        {24, "12 May, exactly 7 days ahead", "1:0+edit 2:0+edit 3:0+edit"},
        {25, "13 May, 8 days ahead", "3:- 4:-"},
        {26, "20 May", "1:- 4:-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        BagListScreen* screen = openBagList(c.term);
        ASSERT_NE(screen->shownTerm(), nullptr);
        EXPECT_EQ(describeItems(screen->items()), c.items);
        // Pops back and finishes the transition, so each case opens its screen on the same
        // navigator stack.
        navigator->pop();
        navigator->finishTransition();
    }
}

// Only the calendar day counts against the fixed now of 5 May 2024. 12 May at 23:59 is day seven
// and passes, while 13 May at 00:00 is day eight and fails.
TEST_F(BagScreensTest, CanConfirmComparesCalendarDaysOnly) {
    struct Case {
        DateTime date;
        bool expected;
    };
    const Case cases[] = {
        {DateTime::local(2024, 5, 12, 23, 59), true},  // the seventh day, late in the evening
        {DateTime::local(2024, 5, 13), false},         // the eighth day, at midnight
        {DateTime::local(2024, 5, 5, 7), true},        // earlier today
        {DateTime::local(2023, 1, 1), true},           // long past
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BagListScreen::canConfirm(c.date), c.expected)
            << DateTimeExtensions::dateTimeFormat(c.date).toStdString();
    }
}

// Rows run in order on one seeded service, so later rows see earlier saves. After "a new count"
// stores 3 on bag 3 of term 22, the next row on term 22 lists "3:3". Term 21's last row keeps the
// 5 saved by the row before it.
TEST_F(BagScreensTest, CountDialogSendsWhatWasEnteredAndTheBadgeShowsIt) {
    seed();
    struct Case {
        const char* name;
        int64_t term;
        int64_t bag;
        const char* typed;  // nullptr: the dialog is cancelled
        std::optional<int64_t> sentQty;
        std::optional<int64_t> sentID;  // the confirmation updated, 0 for a new one
        int64_t collection;             // the bag's collection on the term at location 4
        std::string items;
    };
    const Case cases[] = {
        {"a new count", 22, 3, "3", 3, 0, 306, "1:0+edit 3:3+edit 4:0+edit"},
        {"an empty field sends 0", 22, 1, "", 0, 0, 305, "1:0+edit 3:3+edit 4:0+edit"},
        {"an earlier count is changed", 21, 1, "5", 5, 400, 302, "1:5+edit 2:0+edit 4:0+edit"},
        {"cancelled: nothing is sent", 21, 2, nullptr, std::nullopt, std::nullopt, 303,
         "1:5+edit 2:0+edit 4:0+edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BagListScreen* screen = openBagList(c.term);
        // Clears earlier calls so that sent() holds only this case's save.
        service.peer.clearCalls();
        IntInputDialog* dialog = pressConfirm(screen, c.bag);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->field()->text(), "");
        if (c.typed) {
            QTest::keyClicks(dialog->field()->editor(), c.typed);
            dialog->okButton()->click();
        } else {
            // A digit is typed before cancelling, so the case checks that typed text is dropped
            // and nothing is sent.
            QTest::keyClicks(dialog->field()->editor(), "7");
            dialog->cancelButton()->click();
        }
        waitIdle();
        const std::vector<Json> sent = service.sent("setconfirmation.php");
        if (c.sentQty) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]["Qty"].get<int64_t>(), *c.sentQty);
            EXPECT_EQ(sent[0]["ID"].get<int64_t>(), *c.sentID);
            EXPECT_EQ(sent[0]["UserID"].get<int64_t>(), 7);
            EXPECT_EQ(sent[0]["LocationBagTermID"].get<int64_t>(), c.collection);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_EQ(describeItems(screen->items()), c.items);
        navigator->pop();
        navigator->finishTransition();
    }
}

// With saves refused, the snack bar shows the service's message and the badge falls back to the
// stored count 2 rather than the typed 9.
TEST_F(BagScreensTest, RefusedSaveShowsTheMessageOnceAndTheStoredCountsComeBack) {
    seed();
    BagListScreen* screen = openBagList(21);
    service.refuseSaves = true;
    IntInputDialog* dialog = pressConfirm(screen, 1);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->field()->editor(), "9");
    dialog->okButton()->click();
    waitIdle();
    ASSERT_NE(GlobalSnackBar::current(), nullptr);
    EXPECT_EQ(GlobalSnackBar::current()->message(), service.refuseMessage);
    EXPECT_EQ(describeItems(screen->items()), "1:2+edit 2:0+edit 4:0+edit");

    // A later state of the family does not show the message again.
    GlobalSnackBar::current()->dismiss();
    // Deletes the dismissed snack bar now, so after the reload current() is null unless a new one
    // has been shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bloc->add<BagListScreenEvent>(screen->term());
    waitIdle();
    EXPECT_EQ(GlobalSnackBar::current(), nullptr);
}

TEST_F(BagScreensTest, ItemOpensTheFractionsOfItsBag) {
    seed();
    BagListScreen* screen = openBagList(22);
    BagWidget* paper = itemOf(screen, 1);
    ASSERT_NE(paper, nullptr);
    // A tap on the panel, away from the edit icon.
    QTest::mouseClick(paper, Qt::LeftButton, {}, QPoint(10, paper->height() / 2));
    navigator->finishTransition();
    auto* fractions = qobject_cast<BagFractionsScreen*>(navigator->currentPage());
    ASSERT_NE(fractions, nullptr);
    EXPECT_EQ(fractions->bag()->id, 1);

    auto* title = static_cast<ListTileWidget*>(fractions->frame()->title());
    EXPECT_EQ(title->titleWidget()->text(), "Papier");
    ASSERT_NE(title->subtitleWidget(), nullptr);
    EXPECT_EQ(title->subtitleWidget()->text(), "Niebieski worek");
    EXPECT_EQ(title->subtitleWidget()->style().size, 16);

    // Allowed first; the fractions carry no bag here, so each shows yes or no.
    std::vector<std::pair<int64_t, FractionWidget::Picture>> shown;
    for (FractionWidget* item : fractions->items())
        shown.emplace_back(item->fraction()->id, item->picture());
    using P = FractionWidget::Picture;
    EXPECT_EQ(shown, (std::vector<std::pair<int64_t, P>>{{10, P::yes}, {11, P::yes}, {12, P::no}}));
}

// takeStates drains the states recorded so far, so the counts afterwards cover only the rebuild:
// one InProgress and one Successful.
TEST_F(BagScreensTest, SwitchingTheLanguageRebuildsAndLoadsAgain) {
    seed();
    BagListScreen* screen = openBagList(22);
    takeStates();
    switchLanguage(QLocale::Polish);
    waitIdle();
    const std::vector<QString> kinds = takeStates();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "BagListScreenInProgress"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "BagListScreenSuccessful"), 1);
    auto* title = static_cast<ListTileWidget*>(screen->frame()->title());
    EXPECT_EQ(title->titleWidget()->text(), QString::fromUtf8("Lista worków"));
    EXPECT_EQ(screen->items().size(), 3);
}

// First, a state of another family must leave the frame object as it is. Then a probe records, at
// each InProgress state, whether the body is already a progress widget; exactly one true is
// expected.
TEST_F(BagScreensTest, OtherFamiliesAndTheLoadingStateOfItsOwn) {
    seed();
    BagListScreen* screen = openBagList(22);
    const ScreenWidget* shown = screen->frame();
    bloc->add<NextTermsScreenEvent>();
    waitIdle();
    EXPECT_EQ(screen->frame(), shown) << "a state of another family changes nothing";

    std::vector<bool> loading;
    auto probe = QObject::connect(
        bloc.get(), &AppBloc::stateChanged, [&](std::shared_ptr<const AppState> state) {
            if (ObjExt::isA<BagListScreenInProgress>(state))
                loading.push_back(qobject_cast<CustomProgressWidget*>(screen->frame()->body()) !=
                                  nullptr);
        });
    bloc->add<BagListScreenEvent>(screen->term());
    waitIdle();
    // Disconnects before `loading` and `screen` go out of scope, since the lambda captures them by
    // reference.
    QObject::disconnect(probe);
    EXPECT_EQ(loading, std::vector<bool>{true});
}

// A BagWidget given the third callback shows a styled "0" badge and an edit icon whose click calls
// it once. Given two arguments it has neither. The plain base widget has no trailing widget and no
// badge.
TEST(BagItemsTest, BadgeAndEditIconOnlyWithAConfirmAction) {
    const auto bag = make(Bag{.id = 1,
                              .name = "Papier",
                              .description = "Niebieski worek",
                              .color = "#1E88E5",
                              .confirmed = 0});
    int confirmed = 0;
    BagWidget with(bag, {}, [&] { ++confirmed; });
    ASSERT_NE(with.icon()->badge(), nullptr);
    EXPECT_EQ(with.icon()->badge()->text(), "0");
    const BagWidgetThemeData& st = bagWidgetTheme();
    EXPECT_EQ(with.icon()->badge()->style().family, "luckiestguy");
    EXPECT_EQ(with.icon()->badge()->style().size, 18);
    EXPECT_EQ(with.icon()->badge()->style().color, QColor(0xFF, 0xF5, 0x9D));
    EXPECT_EQ(with.icon()->badge()->outlineColor(), QColor(Qt::black));
    EXPECT_EQ(with.icon()->badge()->outlineWidth(), 3);
    ASSERT_NE(with.confirmButton(), nullptr);
    EXPECT_EQ(with.confirmButton()->color(), st.iconColor);
    with.confirmButton()->click();
    EXPECT_EQ(confirmed, 1);

    BagWidget without(bag, [] {});
    EXPECT_EQ(without.icon()->badge(), nullptr);
    EXPECT_EQ(without.confirmButton(), nullptr);

    BagBaseWidget base(bag);
    EXPECT_EQ(base.titleWidget()->text(), "Papier");
    EXPECT_EQ(base.subtitleWidget()->text(), "Niebieski worek");
    EXPECT_EQ(base.trailing(), nullptr);
    EXPECT_EQ(static_cast<BagIconWidget*>(base.leading())->badge(), nullptr);
}

// Only the icon colour depends on brightness; the badge style is the same in both themes.
TEST(BagItemsTest, BagThemeVariantsFollowTheBrightness) {
    EXPECT_EQ(bagWidgetTheme(darkTheme()).iconColor, Constants::darkIconColor);
    EXPECT_EQ(bagWidgetTheme(lightTheme()).iconColor, Constants::lightIconColor);
    for (const ThemeData* theme : {&darkTheme(), &lightTheme()}) {
        const BagWidgetThemeData& st = bagWidgetTheme(*theme);
        EXPECT_EQ(st.badgeFontFamily, "luckiestguy");
        EXPECT_EQ(st.badgeFontSize, 18);
        EXPECT_EQ(st.badgeFontWeight, QFont::Bold);
        EXPECT_EQ(st.badgeColor, QColor("#FFF59D"));
        EXPECT_EQ(st.badgeOutlineColor, QColor(Qt::black));
        EXPECT_EQ(st.badgeOutlineWidth, 3);
    }
}

// A bag with a colour always gives the bag picture. Only without a colour, or without a bag, does
// `allowed` choose between yes and no.
TEST(FractionItemsTest, PictureIsTheBagWithAColourElseYesOrNo) {
    const auto colored = make(Bag{.id = 1, .name = "Papier", .color = "#1E88E5"});
    const auto colorless = make(Bag{.id = 2, .name = "Inne", .color = ""});
    using P = FractionWidget::Picture;
    struct Case {
        const char* name;
        RecordPtr<Bag> bag;
        bool allowed;
        P picture;
    };
    const Case cases[] = {
        {"allowed, bag with a colour", colored, true, P::bag},
        {"not allowed, bag with a colour", colored, false, P::bag},
        {"allowed, bag without a colour", colorless, true, P::yes},
        {"not allowed, bag without a colour", colorless, false, P::no},
        {"allowed, no bag", nullptr, true, P::yes},
        {"not allowed, no bag", nullptr, false, P::no},
    };
    for (const Case& c : cases) {
        FractionWidget item(
            make(Fraction{.id = 1, .name = "Gazety", .allowed = c.allowed, .bag = c.bag}));
        EXPECT_EQ(item.picture(), c.picture) << c.name;
        EXPECT_EQ(item.focusPolicy(), Qt::NoFocus) << c.name << ": the item has no tap action";
    }
}

// FractionWidget keeps an empty description as an empty subtitle, while FractionBaseWidget shows
// no subtitle for it. A missing description gives no subtitle in either.
TEST(FractionItemsTest, SubtitleOfTheItemAndOfItsPlainContent) {
    struct Case {
        const char* name;
        std::optional<QString> description;
        std::optional<QString> itemSubtitle;  // FractionWidget
        std::optional<QString> baseSubtitle;  // FractionBaseWidget
    };
    const Case cases[] = {
        {"a description", QStringLiteral("Bez folii"), QStringLiteral("Bez folii"),
         QStringLiteral("Bez folii")},
        {"an empty description", QString(), QString(), std::nullopt},
        {"no description", std::nullopt, std::nullopt, std::nullopt},
    };
    const auto subtitleOf = [](ListTileWidget* tile) -> std::optional<QString> {
        if (!tile->subtitleWidget()) return std::nullopt;
        return tile->subtitleWidget()->text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fraction =
            make(Fraction{.id = 1, .name = "Gazety", .description = c.description});
        FractionWidget item(fraction);
        FractionBaseWidget base(fraction);
        EXPECT_EQ(item.tile()->titleWidget()->text(), "Gazety");
        EXPECT_EQ(subtitleOf(item.tile()), c.itemSubtitle);
        EXPECT_EQ(base.titleWidget()->text(), "Gazety");
        EXPECT_EQ(subtitleOf(&base), c.baseSubtitle);
        EXPECT_EQ(base.leading(), nullptr);
    }
}

// For each language, saves pictures of the bag list, of the count dialog with "2" typed, and of
// bag 1's fractions. The dialog is cancelled before the fractions open, and the two pops close the
// fractions screen and the bag list.
TEST_F(BagScreensTest, PicturesOfTheBagListTheFractionsAndTheCountDialog) {
    seed();
    for (QLocale::Language language : {QLocale::English, QLocale::Polish}) {
        switchLanguage(language);
        BagListScreen* screen = openBagList(21);
        saveScreen("bag_list_screen");
        IntInputDialog* dialog = pressConfirm(screen, 1);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->field()->editor(), "2");
        saveDialog(dialog, "bag_count_dialog");
        dialog->cancelButton()->click();
        waitIdle();
        open(new BagFractionsScreen(*bloc, itemOf(screen, 1)->bag()));
        saveScreen("bag_fractions_screen");
        navigator->pop();
        navigator->pop();
        navigator->finishTransition();
    }
}

}  // namespace

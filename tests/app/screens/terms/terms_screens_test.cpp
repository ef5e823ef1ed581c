// The coming-terms and past-terms screens driven through the real state machine over the scripted
// service: what they list and in which colours, the reload after a bag list closes, the empty
// list, the states of other families, the language switch, and pictures of both screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/screens/bags/bag_list_screen.h"
#include "app/screens/terms/next_terms_screen.h"
#include "app/screens/terms/prev_terms_screen.h"
#include "app/screens/views_fixture.h"
#include "app/widgets/bag/bag_widget.h"
#include "app/widgets/term/term_widget.h"
#include "app/widgets/term/term_widget_theme.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

using views_test::ViewsTest;

// Gathers the ids of the listed terms in display order, so a whole list is checked with one
// comparison against a vector.
std::vector<int64_t> termIds(const QList<TermWidget*>& items) {
    std::vector<int64_t> ids;
    for (TermWidget* item : items) ids.push_back(item->term()->id);
    return ids;
}

QString titleOf(const BlocScreen* screen) {
    return static_cast<ListTileWidget*>(screen->frame()->title())->titleWidget()->text();
}

// A screen counts as loading when its frame body is a CustomProgressWidget; qobject_cast gives
// null for any other body.
bool showsLoading(const BlocScreen* screen) {
    return qobject_cast<CustomProgressWidget*>(screen->frame()->body()) != nullptr;
}

class TermsScreensTest : public ViewsTest {};

// Both lists come from the seeded municipality with the clock at Sunday 5 May 2024: the coming
// list runs from term 23 (9 May) to 26 (20 May), the past list holds 21 (29 Apr) then 20 (22 Apr),
// newest first.
TEST_F(TermsScreensTest, ListsTheTermsOfEachListInOrderWithTheStatusColours) {
    seed();
    struct Case {
        const char* name;
        std::function<TermsListScreen*(AppBloc&)> make;
        std::vector<int64_t> ids;
        QString title;
    };
    const Case cases[] = {
        {"next", [](AppBloc& b) { return new NextTermsScreen(b); }, {23, 24, 25, 26}, "Next terms"},
        {"previous", [](AppBloc& b) { return new PrevTermsScreen(b); }, {21, 20}, "Previous terms"},
    };
    // The shared theme is the reference: each item's colour and border must equal its done or
    // normal entry exactly.
    const TermWidgetThemeData& st = termWidgetTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TermsListScreen* screen = open(c.make(*bloc));
        ASSERT_FALSE(screen->isLoading());
        EXPECT_EQ(termIds(screen->items()), c.ids);
        EXPECT_EQ(titleOf(screen), c.title);
        for (TermWidget* item : screen->items()) {
            // Only term 21 was confirmed (two paper bags); red is never used in these lists.
            const bool confirmed = item->term()->id == 21;
            EXPECT_EQ(item->theme().color, confirmed ? st.doneColor : st.normalColor)
                << item->term()->id;
            EXPECT_EQ(item->theme().border,
                      confirmed ? st.doneBorder.color : st.normalBorder.color);
            EXPECT_NE(item->theme().color, st.warningColor);
            EXPECT_EQ(item->hintText()->text(), "(tap to see details)");
        }
        // Popping back to the base page before the next case means each case opens its screen
        // directly above it.
        navigator->pop();
        navigator->finishTransition();
    }
}

// Runs under the English default locale, yet the date and the days-left comment are expected in
// Polish.
TEST_F(TermsScreensTest, TermItemShowsThePolishCalendarTextsInBothLanguages) {
    seed();
    auto* screen = open(new NextTermsScreen(*bloc));
    waitIdle();
    ASSERT_FALSE(screen->items().isEmpty());
    TermWidget* first = screen->items().first();  // 9 May 2024, a Thursday, 4 days ahead
    EXPECT_EQ(first->dateText()->text(), QString::fromUtf8("9 maja 2024\n(czwartek)"));
    EXPECT_EQ(first->commentText()->text(), QString::fromUtf8("pozostało 4 dni"));
}

// Closing the bag list must reload the coming list exactly once, showing the loading indicator
// while it runs and ending with the same four items.
TEST_F(TermsScreensTest, ClosingTheBagListReloadsTheListOnce) {
    seed();
    auto* screen = open(new NextTermsScreen(*bloc));
    waitIdle();
    ASSERT_EQ(screen->items().size(), 4);
    // Discards the states of the first load so the counts below cover only what follows.
    takeStates();

    // A tap on the second item opens the bag list of term 24.
    QTest::mouseClick(screen->items()[1], Qt::LeftButton);
    // Items are ordered 23, 24, 25, 26, so index 1 opens term 24; finishTransition brings its bag
    // list to the top.
    navigator->finishTransition();
    auto* bagList = qobject_cast<BagListScreen*>(navigator->currentPage());
    ASSERT_NE(bagList, nullptr);
    EXPECT_EQ(bagList->term()->id, 24);
    waitIdle();
    // States from loading the bag list are dropped as well, leaving only the reload caused by the
    // pop.
    takeStates();

    // The probe follows the screen's own connection, made when the screen was built.
    std::vector<bool> loading;
    auto probe = QObject::connect(bloc.get(), &AppBloc::stateChanged,
                                  [&](std::shared_ptr<const AppState> state) {
                                      if (ObjExt::isA<NextTermsScreenInProgress>(state))
                                          loading.push_back(showsLoading(screen));
                                  });
    navigator->pop();
    navigator->finishTransition();
    waitIdle();
    QObject::disconnect(probe);
    // Exactly one NextTermsScreenInProgress arrived, and at that moment the screen body was
    // already the progress widget.
    EXPECT_EQ(loading, std::vector<bool>{true}) << "the reloaded list shows the loading indicator";
    const std::vector<QString> kinds = takeStates();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "NextTermsScreenInProgress"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "NextTermsScreenSuccessful"), 1);
    EXPECT_EQ(screen->items().size(), 4);
}

// A confirmation sent through the bloc while the bag list is open must turn term 23's item from
// the normal to the done colour once the list reloads after the pop.
TEST_F(TermsScreensTest, ConfirmationMadeInTheBagListShowsInTheItemColour) {
    seed();
    auto* screen = open(new NextTermsScreen(*bloc));
    waitIdle();
    ASSERT_EQ(screen->items()[0]->term()->id, 23);
    EXPECT_EQ(screen->items()[0]->theme().color, termWidgetTheme().normalColor);

    screen->openBagList(0);
    navigator->finishTransition();
    auto* bagList = qobject_cast<BagListScreen*>(navigator->currentPage());
    ASSERT_NE(bagList, nullptr);
    waitIdle();
    ASSERT_FALSE(bagList->items().isEmpty());
    // Quantity 1 for the first listed bag of the term shown, added straight to the bloc instead of
    // through a widget.
    bloc->add<ConfirmationEvent>(bagList->shownTerm(), bagList->items()[0]->bag(), 1);
    waitIdle();
    navigator->pop();
    navigator->finishTransition();
    waitIdle();
    EXPECT_EQ(screen->items()[0]->theme().color, termWidgetTheme().doneColor);
}

TEST_F(TermsScreensTest, WithoutANextTermTheComingListIsEmptyNotLoading) {
    seed();
    // With the clock fixed at 1 June 2024, after the last term (26, on 20 May), no term lies
    // ahead, so the list must be empty rather than left loading.
    Clock::Fixed later(DateTime::local(2024, 6, 1).millisecondsSinceEpoch());
    auto* screen = open(new NextTermsScreen(*bloc));
    waitIdle();
    EXPECT_FALSE(screen->isLoading());
    EXPECT_FALSE(showsLoading(screen));
    EXPECT_TRUE(screen->items().isEmpty());
    EXPECT_EQ(titleOf(screen), "Next terms");
}

TEST_F(TermsScreensTest, StatesOfOtherFamiliesLeaveTheScreenAsItIs) {
    seed();
    auto* screen = open(new PrevTermsScreen(*bloc));
    waitIdle();
    // The frame pointer is kept to show the screen was not rebuilt by states it does not handle.
    const ScreenWidget* before = screen->frame();
    // Events of other screens' families produce states this screen must ignore.
    bloc->add<NextTermsScreenEvent>();
    bloc->add<MainScreenEvent>();
    waitIdle();
    EXPECT_EQ(screen->frame(), before);
    EXPECT_EQ(termIds(screen->items()), (std::vector<int64_t>{21, 20}));
}

TEST_F(TermsScreensTest, SwitchingTheLanguageRebuildsAndLoadsAgain) {
    seed();
    auto* screen = open(new NextTermsScreen(*bloc));
    waitIdle();
    takeStates();
    // The switch must rebuild the screen and trigger exactly one new load, after which title and
    // hint are Polish and all four terms are listed again.
    switchLanguage(QLocale::Polish);
    waitIdle();
    const std::vector<QString> kinds = takeStates();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "NextTermsScreenInProgress"), 1);
    EXPECT_EQ(titleOf(screen), "Kolejne terminy");
    ASSERT_EQ(screen->items().size(), 4);
    EXPECT_EQ(screen->items()[0]->hintText()->text(),
              QString::fromUtf8("(dotknij żeby zobaczyć szczegóły)"));
}

// Both screens are pictured per language, each popped before the next opens; the pointers are cast
// to void only to use them.
TEST_F(TermsScreensTest, PicturesOfBothScreensInBothLanguages) {
    seed();
    for (QLocale::Language language : {QLocale::English, QLocale::Polish}) {
        switchLanguage(language);
        auto* next = open(new NextTermsScreen(*bloc));
        waitIdle();
        saveScreen("next_terms_screen");
        navigator->pop();
        auto* prev = open(new PrevTermsScreen(*bloc));
        waitIdle();
        saveScreen("prev_terms_screen");
        navigator->pop();
        navigator->finishTransition();
        static_cast<void>(next);
        static_cast<void>(prev);
    }
}

}  // namespace

namespace {

// termWidgetTheme returns the same object for the dark and light themes, checked by address, so
// one set of colours and text styles serves both.
TEST(TermWidgetThemeTest, OneLightThemeWhateverTheBrightness) {
    const TermWidgetThemeData& dark = termWidgetTheme(darkTheme());
    EXPECT_EQ(&dark, &termWidgetTheme(lightTheme()));
    struct Case {
        const char* name;
        QColor color;
        QColor expected;
    };
    // Fill colours carry alpha 230 while the matching borders are opaque with the same red, green
    // and blue.
    const Case cases[] = {
        {"normalColor", dark.normalColor, QColor(0x1E, 0x88, 0xE5, 230)},
        {"warningColor", dark.warningColor, QColor(0xE5, 0x39, 0x35, 230)},
        {"doneColor", dark.doneColor, QColor(0x43, 0xA0, 0x47, 230)},
        {"normalBorder", dark.normalBorder.color, QColor(0x1E, 0x88, 0xE5)},
        {"warningBorder", dark.warningBorder.color, QColor(0xE5, 0x39, 0x35)},
        {"doneBorder", dark.doneBorder.color, QColor(0x43, 0xA0, 0x47)},
        {"iconColor", dark.iconColor, QColor(Qt::white)},
        {"warningText", dark.warningTextStyle.color, QColor(0xFF, 0xF5, 0x9D)},
        {"hintText", dark.hintTextStyle.color, QColor(0xBD, 0xBD, 0xBD)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color, c.expected) << c.name;
    EXPECT_EQ(dark.iconSize, QSize(64, 64));
    struct Style {
        const char* name;
        const TextStyle& style;
        const char* family;
        qreal size;
    };
    // Each text style is checked by font family and size; only the hint uses a different family.
    const Style styles[] = {{"day", dark.dayTextStyle, "agency", 18},
                            {"date", dark.dateTextStyle, "agency", 22},
                            {"comment", dark.commentTextStyle, "agency", 16},
                            {"warning", dark.warningTextStyle, "agency", 22},
                            {"done", dark.doneTextStyle, "agency", 20},
                            {"hint", dark.hintTextStyle, "baloo", 12},
                            {"noSchedule", dark.noScheduleTextStyle, "agency", 22}};
    for (const Style& s : styles) {
        EXPECT_EQ(s.style.family, s.family) << s.name;
        EXPECT_EQ(s.style.size, s.size) << s.name;
    }
}

}  // namespace

// The location choice and the sorting guide driven through the real state machine over the
// scripted service: the walk down the tree to the main screen, the back action going up, no
// locations at all, the language switch returning to the top; the allowed fractions of the
// user's location with their bags; the location items; pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/screens/locations/location_fractions_screen.h"
#include "app/screens/locations/location_screen.h"
#include "app/screens/views_fixture.h"
#include "app/widgets/bag/bag_icon_widget.h"
#include "app/widgets/fraction/fraction_widget.h"
#include "app/widgets/location/location_base_widget.h"
#include "app/widgets/location/location_widget.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

using views_test::make;
using views_test::ViewsTest;

// Collects the ids in the order the screen shows its items, so one comparison checks both which
// locations appear and their order; no items give an empty vector.
std::vector<int64_t> locationIds(const QList<LocationWidget*>& items) {
    std::vector<int64_t> ids;
    for (LocationWidget* item : items) ids.push_back(item->location()->id);
    return ids;
}

// Requires the frame's title to be a ListTileWidget, because the static_cast does not check the
// type.
QString titleOf(const LocationScreen* screen) {
    return static_cast<ListTileWidget*>(screen->frame()->title())->titleWidget()->text();
}

// qobject_cast returns null for any body that is not a CustomProgressWidget, so this is true only
// while the loading indicator fills the body.
bool showsLoading(const LocationScreen* screen) {
    return qobject_cast<CustomProgressWidget*>(screen->frame()->body()) != nullptr;
}

class LocationScreensTest : public ViewsTest {
  public:
    // After the base setup, the fixture's bloc exists, and the factory lambda compares against it.
    void SetUp() override {
        ViewsTest::SetUp();
        // The main screen that the choice leads to: a plain page here.
        LocationScreen::setMainScreenFactory([this](AppBloc& made) {
            EXPECT_EQ(&made, bloc.get());
            auto* page = new QWidget;
            page->setObjectName("main screen");
            return page;
        });
    }
    // The factory is cleared before the base teardown, so no later test calls a lambda that
    // captured this fixture's `this`.
    void TearDown() override {
        LocationScreen::setMainScreenFactory({});
        ViewsTest::TearDown();
    }

    // The location screen as the only screen, as the splash, synchronisation and main screens
    // leave it when they replace themselves with it.
    LocationScreen* openChoice() {
        // pushAndRemoveAll leaves a depth of 1; finishTransition ends the animation so currentPage
        // is this screen; waitIdle lets the bloc load the top level before the caller reads the
        // items.
        auto* screen = new LocationScreen(*bloc);
        navigator->pushAndRemoveAll(screen);
        navigator->finishTransition();
        waitIdle();
        return screen;
    }

    // Records a non-fatal failure and returns null when no shown item has the given id.
    LocationWidget* itemOf(LocationScreen* screen, int64_t id) {
        for (LocationWidget* item : screen->items())
            if (item->location()->id == id) return item;
        ADD_FAILURE() << "no item " << id;
        return nullptr;
    }
};

// Traced: the top shows {1}; tapping 1 titles the screen with its name and shows {2, 3}; tapping 2
// shows {4}; 4 has no children, so tapping it ends the choice.
TEST_F(LocationScreensTest, WalksDownTheTreeToTheMainScreen) {
    seed();
    LocationScreen* screen = openChoice();
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(titleOf(screen), "Location");
    EXPECT_EQ(locationIds(screen->items()), std::vector<int64_t>{1});

    struct Step {
        int64_t tapped;
        QString title;
        std::vector<int64_t> children;
    };
    // Each step holds the id tapped, the title expected afterwards and the children then listed.
    const Step steps[] = {
        {1, "Gmina Zielona", {2, 3}},
        {2, QString::fromUtf8("Osiedle Słoneczne"), {4}},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(itemOf(screen, step.tapped), Qt::LeftButton);
        waitIdle();
        EXPECT_EQ(titleOf(screen), step.title);
        EXPECT_EQ(locationIds(screen->items()), step.children);
        EXPECT_EQ(navigator->currentPage(), screen) << "the walk stays on one screen";
    }

    // A location without sub-locations becomes the user's location.
    views_test::finish(local.setCurrentUser(make(views_test::ala().copyWith({.locationID = 3}))));
    // The stored user was set to location 3 just before, so reading back 4 shows that this tap
    // wrote the choice.
    QTest::mouseClick(itemOf(screen, 4), Qt::LeftButton);
    waitIdle();
    // The replacement by the main page animates, so the transition is finished before the page and
    // depth are read.
    navigator->finishTransition();
    ASSERT_NE(navigator->currentPage(), nullptr);
    EXPECT_EQ(navigator->currentPage()->objectName(), "main screen");
    EXPECT_EQ(navigator->depth(), 1) << "the choice replaced itself";
    RecordPtr<User> user;
    // finish runs the coroutine to completion, so `user` is filled before the assertions below.
    views_test::finish([&]() -> QCoro::Task<> { user = co_await local.getCurrentUser(); }());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->locationID, std::optional<int64_t>(4));
}

// The walk goes down to {4}, then each back action reverses one level: {4} to {2, 3} to {1}.
TEST_F(LocationScreensTest, BackGoesUpOneLevelThenIsLeftToTheNavigator) {
    seed();
    LocationScreen* screen = openChoice();
    screen->choose(itemOf(screen, 1)->location());
    waitIdle();
    screen->choose(itemOf(screen, 2)->location());
    waitIdle();
    ASSERT_EQ(locationIds(screen->items()), std::vector<int64_t>{4});

    const std::vector<std::vector<int64_t>> expected = {{2, 3}, {1}};
    for (const auto& children : expected) {
        navigator->maybePop();
        waitIdle();
        EXPECT_EQ(locationIds(screen->items()), children);
        EXPECT_EQ(navigator->currentPage(), screen);
    }
    // The title's arrow goes up as well, and is there only below the top.
    screen->choose(itemOf(screen, 1)->location());
    waitIdle();
    // After returning to the top and choosing 1 again, the screen is one level down, where the
    // title carries a leading IconButtonWidget.
    auto* title = static_cast<ListTileWidget*>(screen->frame()->title());
    ASSERT_NE(qobject_cast<IconButtonWidget*>(title->leading()), nullptr);
    static_cast<IconButtonWidget*>(title->leading())->click();
    waitIdle();
    EXPECT_EQ(locationIds(screen->items()), std::vector<int64_t>{1});
    EXPECT_EQ(static_cast<ListTileWidget*>(screen->frame()->title())->leading(), nullptr);

    // At the top the navigator decides: the only screen stays.
    navigator->maybePop();
    waitIdle();
    EXPECT_EQ(navigator->currentPage(), screen);
    EXPECT_EQ(titleOf(screen), "Location");
}

// The service is seeded and then its location list is emptied, so the bloc ends in LocationFailed;
// the screen keeps the progress body with an empty title, and the navigator stays on it.
TEST_F(LocationScreensTest, WithoutAnyLocationTheLoadingIndicatorStays) {
    service.seed();
    service.locations = Json::array();
    views_test::finish(local.setCurrentUser(make(views_test::ala())));
    LocationScreen* screen = openChoice();
    EXPECT_TRUE(ObjExt::isA<LocationFailed>(bloc->state()));
    EXPECT_TRUE(showsLoading(screen));
    EXPECT_EQ(titleOf(screen), "");
    EXPECT_EQ(navigator->currentPage(), screen);
}

// Both events change the bloc's state; the frame pointer is unchanged, so the screen did not
// rebuild for states other than its own.
TEST_F(LocationScreensTest, OnlyItsOwnStatesRebuildIt) {
    seed();
    LocationScreen* screen = openChoice();
    const ScreenWidget* shown = screen->frame();
    bloc->add<NextTermsScreenEvent>();
    bloc->add<MainScreenEvent>();
    waitIdle();
    EXPECT_EQ(screen->frame(), shown);
}

// The screen is one level down at {2, 3} before the switch; afterwards it shows the top {1} with
// the Polish title.
TEST_F(LocationScreensTest, SwitchingTheLanguageReturnsToTheTopOfTheTree) {
    seed();
    LocationScreen* screen = openChoice();
    screen->choose(itemOf(screen, 1)->location());
    waitIdle();
    ASSERT_EQ(locationIds(screen->items()), (std::vector<int64_t>{2, 3}));
    switchLanguage(QLocale::Polish);
    waitIdle();
    EXPECT_EQ(titleOf(screen), "Lokalizacja");
    EXPECT_EQ(locationIds(screen->items()), std::vector<int64_t>{1});
}

// MainScreenEvent makes the bloc build the schedule that the guide is opened with.
TEST_F(LocationScreensTest, SortingGuideListsTheAllowedFractionsWithTheirBags) {
    seed();
    bloc->add<MainScreenEvent>();
    waitIdle();
    ASSERT_TRUE(ObjExt::isA<MainScreenSuccessful>(bloc->state()));
    // The static_cast relies on the ASSERT above, because it does not check the state's type.
    const Schedule schedule = static_cast<const MainScreenSuccessful&>(*bloc->state()).schedule;
    auto* screen = open(new LocationFractionsScreen(*bloc, schedule));

    auto* title = static_cast<ListTileWidget*>(screen->frame()->title());
    EXPECT_EQ(title->titleWidget()->text(), "ul. Lipowa");
    EXPECT_EQ(title->subtitleWidget()->text(), "Numery 1-40");
    ASSERT_NE(title->leading(), nullptr);
    EXPECT_EQ(title->leading()->size(), QSize(48, 48));

    // By the bag's order, then by name; the not-allowed ones (12, 14) are left out.
    std::vector<std::pair<int64_t, int64_t>> shown;  // fraction, bag
    // Each allowed fraction is drawn with its bag picture, and its tile leads with a
    // BagIconWidget.
    for (FractionWidget* item : screen->items()) {
        EXPECT_EQ(item->picture(), FractionWidget::Picture::bag);
        shown.emplace_back(item->fraction()->id, item->fraction()->bag->id);
        EXPECT_NE(qobject_cast<BagIconWidget*>(item->tile()->leading()), nullptr);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int64_t, int64_t>>{
                         {10, 1}, {11, 1}, {13, 2}, {15, 3}, {16, 3}, {17, 4}}));
}

// The widget runs the given callback on a click; a single click counts exactly one tap.
TEST(LocationItemsTest, ItemShowsTheIconNameAndDescriptionAndRunsItsTap) {
    const auto location = make(Location{.id = 4,
                                        .parentID = 2,
                                        .name = "ul. Lipowa",
                                        .description = QStringLiteral("Numery 1-40"),
                                        .icon = views_test::houseIcon("#1565C0")});
    int taps = 0;
    LocationWidget item(location, [&] { ++taps; });
    item.resize(400, 80);
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    LocationBaseWidget* base = item.base();
    EXPECT_EQ(base->titleWidget()->text(), "ul. Lipowa");
    EXPECT_EQ(base->subtitleWidget()->text(), "Numery 1-40");
    EXPECT_EQ(base->leading()->sizeHint(), QSize(48, 48));

    // The icon is drawn from the SVG text: the house's blue square shows.
    base->leading()->resize(48, 48);
    // grab renders the leading icon; the pixel at the horizontal middle, 6 px above the bottom
    // edge, must have the colour given to houseIcon. Only the rgb part is compared, so alpha is
    // ignored.
    const QImage picture = base->leading()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 6).rgb(),
              QColor("#1565C0").rgb());

    // Without a description there is no subtitle; a broken icon leaves an empty place.
    LocationBaseWidget plain(make(Location{.id = 5, .name = "Rynek", .icon = "not a picture"}));
    // The leading place keeps 48x48 even though the icon text does not parse, so rows stay
    // aligned.
    EXPECT_EQ(plain.subtitleWidget(), nullptr);
    EXPECT_EQ(plain.leading()->sizeHint(), QSize(48, 48));
}

// Pictures are saved in English and in Polish: the guide first, then the choice at the top, then
// the choice one level down.
TEST_F(LocationScreensTest, PicturesOfTheChoiceAndTheSortingGuide) {
    seed();
    bloc->add<MainScreenEvent>();
    waitIdle();
    // No assertion here: this relies on MainScreenEvent ending in MainScreenSuccessful, as in the
    // guide test.
    const Schedule schedule = static_cast<const MainScreenSuccessful&>(*bloc->state()).schedule;
    for (QLocale::Language language : {QLocale::English, QLocale::Polish}) {
        switchLanguage(language);
        auto* guide = open(new LocationFractionsScreen(*bloc, schedule));
        saveScreen("location_fractions_screen");
        // The cast to void only marks `guide` as used; openChoice then replaces the guide, because
        // pushAndRemoveAll clears the stack.
        static_cast<void>(guide);
        LocationScreen* screen = openChoice();
        saveScreen("location_screen");
        screen->choose(itemOf(screen, 1)->location());
        waitIdle();
        saveScreen("location_screen_children");
    }
}

}  // namespace

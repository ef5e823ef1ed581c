// ScreenWidget: the pattern's tint by destination-atop, the layers' colours at known pixels, the
// body gaps, and the back arrow shown only with a page below.
#include <gtest/gtest.h>

#include <QLabel>

#include "jux_common/classes/ui/navigator.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "render_helpers.h"

namespace {

ScreenWidget* makeScreen(bool withBottomBar = false) {
    auto* bottom = withBottomBar ? new BottomBarWidget({new BottomBarItemWidget("A")}) : nullptr;
    return new ScreenWidget(new ListTileWidget(nullptr, "TYTUŁ"), new QWidget, bottom);
}

TEST(ScreenWidgetTest, PatternTileHasTheTintsAlphaEverywhere) {
    std::unique_ptr<ScreenWidget> screen(makeScreen());
    for (qreal dpr : {1.0, 2.0}) {
        const QImage tile =
            screen->patternTile(dpr).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(tile.size(), QSize(512, 512) * dpr);
        // Destination-atop keeps the source's (the tint's) alpha, 20 %, at every pixel.
        for (int y = 0; y < tile.height(); y += 7) {
            for (int x = 0; x < tile.width(); x += 7) {
                ASSERT_NEAR(qAlpha(tile.pixel(x, y)), 51, 1) << x << "," << y;
            }
        }
        // Where the picture is empty the tint's own colour shows.
        EXPECT_TRUE(kit_test::near(tile.pixelColor(0, 0),
                                   withOpacity(Constants::darkBackgroundColor, 0.2), 3))
            << kit_test::describe(tile.pixelColor(0, 0));
    }
}

TEST(ScreenWidgetTest, LayersAndTopBarAtKnownPixels) {
    std::unique_ptr<ScreenWidget> screen(makeScreen(true));
    const QImage image = kit_test::render(screen.get(), QSize(800, 600));
    // Bottom-left corner of the body, far from the top bar: black base + pattern tint (grey at
    // 20 %) + green at 20 %. The channels stay dark and green leads.
    const QColor body = image.pixelColor(400, 300);
    EXPECT_EQ(body.alpha(), 255);
    EXPECT_LT(body.red(), 60);
    EXPECT_GT(body.green(), body.red());
    // Inside the top bar: darkBackgroundColor at 90 % over the dark layers.
    const QColor bar = image.pixelColor(400, screen->topBar()->height() / 2);
    EXPECT_NEAR(bar.red(), 0x61 * 0.9 + body.red() * 0.1, 6) << kit_test::describe(bar);
    // The top bar's outline in darkForegroundColor on its left edge.
    const QColor edge = image.pixelColor(0, screen->topBar()->height() / 2);
    EXPECT_TRUE(kit_test::near(edge, Constants::darkForegroundColor, 40))
        << kit_test::describe(edge);
    // The body stands 8 pixels below the top bar and 8 above the bottom bar.
    EXPECT_EQ(screen->body()->y(), screen->topBar()->height() + 8);
    EXPECT_EQ(screen->bottomBar()->y(), screen->body()->geometry().bottom() + 1 + 8);
    EXPECT_EQ(screen->bottomBar()->geometry().bottom(), 599);
}

TEST(ScreenWidgetTest, BackArrowShowsOnlyWithAPageBelow) {
    Navigator navigator;
    navigator.resize(400, 300);
    navigator.setAttribute(Qt::WA_DontShowOnScreen);
    navigator.show();
    ScreenWidget* first = makeScreen();
    navigator.push(first);
    QApplication::processEvents();
    EXPECT_FALSE(first->backButton()->isVisible());
    ScreenWidget* second = makeScreen();
    navigator.push(second);
    navigator.finishTransition();
    QApplication::processEvents();
    EXPECT_TRUE(second->backButton()->isVisible());
    EXPECT_EQ(second->backButton()->color(), Constants::darkSufixColor);
    // The arrow runs the back action.
    second->backButton()->click();
    navigator.finishTransition();
    EXPECT_EQ(navigator.currentPage(), first);
}

}  // namespace

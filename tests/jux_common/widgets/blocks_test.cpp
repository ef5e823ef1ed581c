// The smaller blocks: progress ring, label and value, bottom bar, list tile, menu item, message
// panel, background panel and separators.
#include <gtest/gtest.h>

#include <QTest>

#include "jux_common/widgets/background_widget/background_widget.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/label_value_widget/label_value_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/menu_item_widget/menu_item_widget.h"
#include "jux_common/widgets/message_widget/message_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "render_helpers.h"

namespace {

// Expected square for 800 x 600: the smaller side is 600, half of it is 300, and centring gives x
// = (800 - 300) / 2 = 250 and y = (600 - 300) / 2 = 150.
TEST(CustomProgressWidgetTest, SquareIsHalfTheSmallerSideAndNothingIsDrawnOutsideIt) {
    CustomProgressWidget progress("Ładowanie");
    progress.setPhase(0.3);
    const QImage image = kit_test::render(&progress, QSize(800, 600));
    progress.setPhase(0.3);
    EXPECT_EQ(progress.square(), QRectF(250, 150, 300, 300));
    int ring = 0;
    // Only every second pixel in each direction is sampled. That is enough to count the ring and
    // to catch stray paint outside the square.
    for (int y = 0; y < 600; y += 2) {
        for (int x = 0; x < 800; x += 2) {
            const QColor pixel = image.pixelColor(x, y);
            // Pixels left unpainted stay transparent in the rendered image, so only painted pixels
            // are checked.
            if (pixel.alpha() == 0) continue;
            // The allowed box is the expected square grown by one pixel on each side, which leaves
            // room for antialiased edge pixels.
            ASSERT_TRUE(QRectF(249, 149, 302, 302).contains(x, y)) << x << "," << y;
            // Ring pixels are those within 3 of darkTitleColor in every channel.
            if (kit_test::near(pixel, Constants::darkTitleColor, 3)) ++ring;
        }
    }
    EXPECT_GT(ring, 200);
    // The stroke is 24 wide: on the ring's path, 12 pixels in from the square's edge.
    QSize other(300, 900);
    // For 300 x 900 the smaller side is 300, so the square is 150 wide, and centring gives x =
    // (300 - 150) / 2 = 75 and y = (900 - 150) / 2 = 375.
    progress.resize(other);
    EXPECT_EQ(progress.square(), QRectF(75, 375, 150, 150));
}

TEST(LabelValueWidgetTest, WithoutValueOnlyTheLabelShows) {
    LabelValueWidget widget("Etykieta", std::nullopt);
    // With no value, the value rectangle is a null rectangle rather than an empty one placed
    // somewhere.
    EXPECT_TRUE(widget.valueRect().isNull());
    LabelValueWidget withValue("Etykieta", QString("Wartość"));
    // Adding a value must widen the hint by more than 8 pixels, which is the horizontal gap
    // checked below plus the value text.
    EXPECT_GT(withValue.sizeHint().width(), widget.sizeHint().width() + 8);
}

// One row of the alignment table: `low` means the pair's centre is expected below the widget's
// middle, and `left` means it is expected left of the middle.
struct AlignmentCase {
    StyleAlignment alignment;
    LabelValueStyle style;
    bool low;
    bool left;
};

TEST(LabelValueWidgetTest, AlignmentPlacesThePairInBothStyles) {
    const AlignmentCase cases[] = {
        {StyleAlignment::bottomLeft, LabelValueStyle::horizontal, true, true},
        {StyleAlignment::bottomLeft, LabelValueStyle::vertical, true, true},
        {StyleAlignment::topRight, LabelValueStyle::horizontal, false, false},
        {StyleAlignment::topRight, LabelValueStyle::vertical, false, false},
        {StyleAlignment::bottomRight, LabelValueStyle::vertical, true, false},
        {StyleAlignment::topLeft, LabelValueStyle::vertical, false, true},
    };
    for (const AlignmentCase& c : cases) {
        LabelValueWidget widget("Etykieta", QString("Wartość"), c.style, c.alignment);
        // At 600 x 300 the middle is (300, 150), which gives the thresholds used in the two checks
        // below.
        widget.resize(600, 300);
        const QRectF pair = widget.labelRect().united(widget.valueRect());
        // The alignment is streamed as an int so that a failure names its table row.
        EXPECT_EQ(pair.center().y() > 150, c.low) << static_cast<int>(c.alignment);
        EXPECT_EQ(pair.center().x() < 300, c.left) << static_cast<int>(c.alignment);
        if (c.style == LabelValueStyle::horizontal) {
            // The horizontal style keeps at least an 8-pixel gap between label and value; 7.9
            // allows for floating-point rounding.
            EXPECT_GE(widget.valueRect().left() - widget.labelRect().right(), 7.9);
        } else {
            // The vertical style stacks the value under the label; the 0.01 tolerance absorbs
            // rounding.
            EXPECT_GE(widget.valueRect().top(), widget.labelRect().bottom() - 0.01);
        }
    }
}

TEST(BottomBarWidgetTest, BarIs72HighAndItemsShareTheWidth) {
    // Three items: `a` has a picture path and an action, `b` has an action but no picture, and `c`
    // is built from a label alone, so it has no action.
    auto* a = new BottomBarItemWidget("A", QString("assets/icons/logout.svg"), std::nullopt, [] {});
    auto* b = new BottomBarItemWidget("B", std::nullopt, std::nullopt, [] {});
    auto* c = new BottomBarItemWidget("C");
    BottomBarWidget bar({a, b, c});
    const QImage image = kit_test::render(&bar, QSize(600, 72));
    EXPECT_EQ(bar.height(), 72);
    // Three items across 600 pixels get about 200 each; a difference of one pixel is allowed for
    // rounding.
    EXPECT_NEAR(a->width(), b->width(), 1);
    EXPECT_NEAR(b->width(), c->width(), 1);
    // The fill is darkBackgroundColor; an item without action is disabled.
    EXPECT_TRUE(kit_test::near(image.pixelColor(300, 69), Constants::darkBackgroundColor));
    EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(a->isEnabled());
    // With neither picture the label takes everything below the 8-pixel gap.
    EXPECT_FALSE(b->hasPicture());
    EXPECT_EQ(b->labelRect().top(), 8);
    // The picture is 32 pixels tall, so `a`'s label starts below the 8-pixel gap plus the picture.
    EXPECT_EQ(a->labelRect().top(), 8 + 32);
}

TEST(ListTileWidgetTest, TitleAndSubtitleStylesWithOverride) {
    ListTileWidget plain(nullptr, "Tytuł", QString("Podtytuł"));
    // Default title style: size 22, darkTitleColor, and no outline.
    EXPECT_EQ(plain.titleWidget()->style().size, 22);
    EXPECT_EQ(plain.titleWidget()->style().color, Constants::darkTitleColor);
    EXPECT_EQ(plain.titleWidget()->outlineWidth(), 0);
    // Default subtitle style: size 18 in darkSubtitleColor.
    EXPECT_EQ(plain.subtitleWidget()->style().size, 18);
    EXPECT_EQ(plain.subtitleWidget()->style().color, Constants::darkSubtitleColor);
    // Only the second field of the override (the size, 16) is set. The other fields stay nullopt,
    // so their defaults carry through, as the family check below shows.
    ListTileWidget overridden(nullptr, "Tytuł", QString("Podtytuł"),
                              TextStyleOverride{std::nullopt, 16, std::nullopt, std::nullopt});
    EXPECT_EQ(overridden.subtitleWidget()->style().size, 16);
    EXPECT_EQ(overridden.subtitleWidget()->style().family, "agency");
    // Without a subtitle argument, no subtitle widget exists, so the accessor returns nullptr.
    ListTileWidget none(nullptr, "Tytuł");
    EXPECT_EQ(none.subtitleWidget(), nullptr);
}

TEST(MenuItemWidgetTest, ATapAnywhereOnThePanelRunsTheAction) {
    int taps = 0;
    MenuItemWidget item("assets/icons/next.svg", "Kolejne terminy", [&taps] { ++taps; });
    // Rendering sizes and shows the item, so that the clicks below land on a laid-out widget.
    kit_test::render(&item, QSize(400, 72));
    // One click near the right edge and one in the top-left corner: the whole panel reacts, not
    // just the icon or the text.
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(390, 36));
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 2);
    // The Space key runs the same action, taking the count to 3.
    QTest::keyClick(&item, Qt::Key_Space);
    EXPECT_EQ(taps, 3);
}

TEST(MessageWidgetTest, RedPanelWithPaleYellowCentredText) {
    MessageWidget message("Błąd");
    const QImage image = kit_test::render(&message, QSize(300, 120));
    // The sample at (20, 60) lies inside the panel, left of the centred text. It shows
    // darkErrorBackground at 90 % opacity, checked with a tolerance of 2.
    EXPECT_TRUE(kit_test::near(image.pixelColor(20, 60),
                               withOpacity(Constants::darkErrorBackground, 0.9), 2))
        << kit_test::describe(image.pixelColor(20, 60));
    EXPECT_EQ(message.textWidget()->style().color, Constants::darkErrorTextColor);
    EXPECT_EQ(message.textWidget()->style().weight, QFont::Bold);
    EXPECT_EQ(message.textWidget()->outlineWidth(), 0);
    // The text widget starts 32 pixels in from the panel's left edge.
    EXPECT_EQ(message.textWidget()->geometry().left(), 32);
}

TEST(BackgroundWidgetTest, PanelFillOutlinePaddingAndOverride) {
    BackgroundWidget panel(new QWidget);
    const QImage image = kit_test::render(&panel, QSize(200, 100));
    // The child is inset 8 pixels on each side: 200 - 16 = 184 and 100 - 16 = 84.
    EXPECT_EQ(panel.child()->geometry(), QRect(8, 8, 184, 84));
    EXPECT_TRUE(kit_test::near(image.pixelColor(100, 50),
                               withOpacity(Constants::darkBackgroundColor, 0.9)));
    // The top-edge pixel shows the outline colour; the tolerance of 10 allows for antialiasing of
    // the stroke.
    EXPECT_TRUE(kit_test::near(image.pixelColor(100, 0), Constants::darkForegroundColor, 10))
        << kit_test::describe(image.pixelColor(100, 0));
    // The corners are cut round (radius 8).
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);

    // copyWith replaces the fill colour. The check below compares alpha too, so the overridden
    // fill is expected fully opaque at the centre.
    BackgroundWidget blue(new QWidget, backgroundWidgetTheme().copyWith(QColor(Qt::blue)));
    const QImage second = kit_test::render(&blue, QSize(200, 100));
    EXPECT_TRUE(kit_test::near(second.pixelColor(100, 50), QColor(Qt::blue)));
}

TEST(SeparatorTest, BoxesOfTheGivenSize) {
    // The separators are created without a parent, so unique_ptr deletes them.
    std::unique_ptr<QWidget> w(widthSeparator());
    std::unique_ptr<QWidget> h(heightSeparator(12));
    std::unique_ptr<QWidget> gap(separatorBuilder(3));
    // By default the width separator is fixed at exactly 8 pixels, because its minimum and maximum
    // width match.
    EXPECT_EQ(w->minimumWidth(), 8);
    EXPECT_EQ(w->maximumWidth(), 8);
    EXPECT_EQ(h->maximumHeight(), 12);
    // The builder's argument is not a pixel count: an argument of 3 gives a maximum height of 4.
    EXPECT_EQ(gap->maximumHeight(), 4);
}

}  // namespace

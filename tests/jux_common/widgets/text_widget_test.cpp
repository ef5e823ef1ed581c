// TextWidget: the outline width rule, and what each width draws.
#include <gtest/gtest.h>

#include "jux_common/constants/constants.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "render_helpers.h"

namespace {

struct OutlineCase {
    std::optional<qreal> width;
    qreal fontSize;
    qreal expected;
};

TEST(TextWidgetTest, OutlineWidthIsCappedAtASixthOfTheSize) {
    const OutlineCase cases[] = {
        {std::nullopt, 22, 2},  // default width, well below the cap of 3.67
        {std::nullopt, 12, 2},  // exactly at the cap
        {std::nullopt, 6, 1},   // the cap wins
        {5, 22, 22.0 / 6},      // a wide outline is cut to the cap
        {0, 22, 0},             // 0 draws no outline at all
        {0, 6, 0},
        {1, 30, 1},
    };
    for (const OutlineCase& c : cases) {
        EXPECT_DOUBLE_EQ(TextWidget::effectiveOutlineWidth(c.width, c.fontSize), c.expected)
            << "size " << c.fontSize;
        TextWidget::Options options;
        options.fontSize = c.fontSize;
        options.outlineWidth = c.width;
        TextWidget widget("Ż", options);
        EXPECT_DOUBLE_EQ(widget.outlineWidth(), c.expected);
    }
}

TEST(TextWidgetTest, DefaultsAreTheThemesTitleStyle) {
    TextWidget widget("Tytuł");
    EXPECT_EQ(widget.style().family, "luckiestguy");
    EXPECT_EQ(widget.style().size, 22);
    EXPECT_EQ(widget.style().weight, QFont::Bold);
    EXPECT_EQ(widget.style().color, Constants::darkTitleColor);
    EXPECT_EQ(widget.outlineColor(), QColor(Qt::black));
    EXPECT_EQ(widget.outlineWidth(), 2);
}

// Black pixels come only from the outline; the fill is the title colour.
TEST(TextWidgetTest, OutlineDrawsStrokeUnderFillAndWidthZeroOnlyTheFill) {
    TextWidget::Options outlined;
    outlined.fontSize = 40;
    outlined.outlineWidth = 4;
    TextWidget withOutline("ŻÓŁW", outlined);
    const QImage a = kit_test::render(&withOutline, withOutline.sizeHint());
    const int blackWith = kit_test::count(a, QColor(0, 0, 0), 20);
    const int fillWith = kit_test::count(a, Constants::darkTitleColor, 20);
    EXPECT_GT(blackWith, 100);
    EXPECT_GT(fillWith, 100);

    TextWidget::Options flat = outlined;
    flat.outlineWidth = 0;
    TextWidget withoutOutline("ŻÓŁW", flat);
    const QImage b = kit_test::render(&withoutOutline, withoutOutline.sizeHint());
    EXPECT_EQ(kit_test::count(b, QColor(0, 0, 0), 20), 0);
    // One filled text: about as many fill pixels as the outlined one shows, not two copies'
    // worth of anything else.
    EXPECT_GT(kit_test::count(b, Constants::darkTitleColor, 20), fillWith / 2);
}

TEST(TextWidgetTest, LongTextWrapsWithinTheGivenWidthAndLineBreaksStartNewLines) {
    TextWidget::Options options;
    options.outlineWidth = 0;
    TextWidget widget("jeden dwa trzy cztery pięć sześć siedem osiem", options);
    const int oneLine = widget.heightForWidth(2000);
    EXPECT_GT(widget.heightForWidth(120), 2 * oneLine - 4);
    TextWidget twoLines("a\nb", options);
    EXPECT_GT(twoLines.sizeHint().height(), oneLine + oneLine / 2);
}

}  // namespace

// ButtonWidget: colours per type and state, the disabled button, and the drawn pixels.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "jux_common/widgets/button_widget/button_widget.h"
#include "render_helpers.h"

namespace {

// A button type with the dark background and light foreground colours it is expected to show when
// enabled.
struct ColourCase {
    ButtonType type;
    QColor background;
    QColor foreground;
};

const ColourCase kCases[] = {
    {ButtonType::positive, Constants::darkPositiveColor, Constants::lightPositiveColor},
    {ButtonType::negative, Constants::darkNegativeColor, Constants::lightNegativeColor},
    {ButtonType::info, Constants::darkInfoColor, Constants::lightInfoColor},
};

TEST(ButtonWidgetTest, ColoursFollowTheTypeAndPressedKeepsThem) {
    for (const ColourCase& c : kCases) {
        ButtonWidget button("OK", c.type, [] {});
        EXPECT_TRUE(button.isEnabled());
        EXPECT_EQ(button.backgroundColor(), c.background);
        EXPECT_EQ(button.foregroundColor(), c.foreground);
        // Holding the button down must not change either colour.
        button.setDown(true);
        EXPECT_EQ(button.backgroundColor(), c.background);
        EXPECT_EQ(button.foregroundColor(), c.foreground);
        // The surface's middle, away from the text, shows the background colour.
        button.setDown(false);
        // The sample at (12, 10) lies on the surface, away from the centred text.
        const QImage image = kit_test::render(&button, QSize(200, 60));
        EXPECT_TRUE(kit_test::near(image.pixelColor(12, 10), c.background))
            << kit_test::describe(image.pixelColor(12, 10));
    }
}

TEST(ButtonWidgetTest, WithoutActionIsDisabledAndGreyWhateverTheType) {
    for (const ColourCase& c : kCases) {
        // An empty function as the action disables the button. The grey pair then replaces the
        // type's colours for every type.
        ButtonWidget button("OK", c.type, {});
        EXPECT_FALSE(button.isEnabled());
        EXPECT_EQ(button.backgroundColor(), Constants::lightGreyColor);
        EXPECT_EQ(button.foregroundColor(), Constants::darkGreyColor);
        const QImage image = kit_test::render(&button, QSize(200, 60));
        EXPECT_TRUE(kit_test::near(image.pixelColor(12, 10), Constants::lightGreyColor));
    }
}

TEST(ButtonWidgetTest, ClickAndEnterRunTheActionOnlyWhenEnabled) {
    int pressed = 0;
    ButtonWidget button("OK", ButtonType::positive, [&pressed] { ++pressed; });
    button.resize(120, 48);
    // A mouse click runs the action at once, so the count is checked straight away.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // Return is counted only once `clicked` fires; the spy waits up to 1000 ms for it before the
    // count is checked.
    QTest::keyClick(&button, Qt::Key_Return);
    ASSERT_TRUE(clicked.wait(1000));
    EXPECT_EQ(pressed, 2);

    ButtonWidget disabled("OK", ButtonType::positive, {});
    disabled.resize(120, 48);
    QSignalSpy none(&disabled, &QAbstractButton::clicked);
    // A disabled button emits no `clicked` signal, so its empty action is never reached.
    QTest::mouseClick(&disabled, Qt::LeftButton);
    EXPECT_EQ(none.count(), 0);
}

TEST(ButtonWidgetTest, TextIsAgency22) {
    ButtonWidget button("Zapisz", ButtonType::info, [] {});
    // The font reports the kit's family name "agency" at a pixel size of 22.
    EXPECT_EQ(button.font().pixelSize(), 22);
    EXPECT_EQ(button.font().family(), "agency");
}

}  // namespace

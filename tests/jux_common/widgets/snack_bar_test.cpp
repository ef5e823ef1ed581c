// GlobalSnackBar: one bar at a time, "\n" written as backslash-n breaks the line, the tabled look,
// the place above a bottom bar and the 5-second showing time.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "render_helpers.h"

namespace {

// Fixture for the snack bar tests. Before each test an off-screen 600x400 window is shown and
// attached to the GlobalSnackBar key. After each test it is detached, so bars from one test cannot
// land in the next.
class SnackBarTest : public ::testing::Test {
  protected:
    // WA_DontShowOnScreen lets show() mark the window and its children visible, so the isVisible
    // checks in bars() pass without a real window on screen.
    void SetUp() override {
        window.resize(600, 400);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        GlobalSnackBar::key().attach(&window);
    }
    // Detaching leaves the singleton with no pointer to this fixture's window once the fixture is
    // destroyed.
    void TearDown() override { GlobalSnackBar::key().attach(nullptr); }

    // Counts only the visible SnackBarWidget children. findChildren searches recursively, so a bar
    // placed on a nested screen is found as well.
    QList<SnackBarWidget*> bars() const {
        QList<SnackBarWidget*> shown;
        for (SnackBarWidget* bar : window.findChildren<SnackBarWidget*>()) {
            if (bar->isVisible()) shown << bar;
        }
        return shown;
    }

    QWidget window;
};

// Two shows in a row must leave exactly one visible bar. That bar holds the second text, and
// current() points at it, without waiting for the first bar's timer.
TEST_F(SnackBarTest, ASecondMessageReplacesTheFirstAtOnce) {
    QWidget* screen = new QWidget(&window);
    GlobalSnackBar::show(screen, "pierwszy");
    GlobalSnackBar::show(screen, "drugi");
    const QList<SnackBarWidget*> shown = bars();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->message(), "drugi");
    EXPECT_EQ(GlobalSnackBar::current(), shown.first());
}

// displayText turns the two characters backslash and n into a real newline, and keeps a backslash
// before any other letter. For example, a, backslash, n, backslash, n, b becomes "a", two
// newlines, "b", while "a\\b" stays unchanged.
TEST_F(SnackBarTest, BackslashNBecomesALineBreak) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"a\\nb", "a\nb"}, {"a\\n\\nb", "a\n\nb"}, {"a\\b", "a\\b"}, {"bez zmian", "bez zmian"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalSnackBar::displayText(c.message).toStdString(), c.shown);
    }
    SnackBarWidget* one = GlobalSnackBar::show(&window, "a");
    // The height is read before the second show, because that show replaces this bar; the one-line
    // height is the baseline.
    const int oneLine = one->height();
    SnackBarWidget* two = GlobalSnackBar::show(&window, "a\\nb");
    EXPECT_EQ(two->textWidget()->text(), "a\nb");
    EXPECT_EQ(two->textWidget()->lineCount(), 2);
    // The converted text reaches the inner TextWidget, which lays it out on two lines, so the bar
    // grows taller.
    EXPECT_GT(two->height(), oneLine);
}

TEST_F(SnackBarTest, LookPlaceAndShowingTime) {
    // A stretch above a BottomBarWidget pushes the bottom bar to the window's foot, giving the
    // snack bar something to sit above.
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* bottom = new BottomBarWidget({new BottomBarItemWidget("A")});
    layout->addWidget(bottom);
    // Processing events lets the layout give the bottom bar its geometry before the snack bar is
    // placed against it.
    QApplication::processEvents();
    SnackBarWidget* bar = GlobalSnackBar::show(&window, "Błąd połączenia");
    EXPECT_LE(bar->geometry().bottom(), bottom->geometry().top());
    // The interval matches showingTimeMs, which theme_test expects to be 5000.
    EXPECT_EQ(bar->timer().interval(), 5000);
    EXPECT_TRUE(bar->timer().isActive());
    const QImage image = kit_test::render(&window, window.size());
    // Four pixels in from the left edge at mid-height lands on the fill. The pixel at x=0 on the
    // same row lands on the frame.
    const QPoint inside = bar->geometry().topLeft() + QPoint(4, bar->height() / 2);
    // These are the same RGB values the palette tables for both error backgrounds.
    EXPECT_TRUE(kit_test::near(image.pixelColor(inside), QColor(0xF4, 0x43, 0x36)))
        << kit_test::describe(image.pixelColor(inside));
    const QPoint edge = bar->geometry().topLeft() + QPoint(0, bar->height() / 2);
    EXPECT_TRUE(kit_test::near(image.pixelColor(edge), Constants::darkFrameColor, 40))
        << kit_test::describe(image.pixelColor(edge));
    EXPECT_EQ(bar->textWidget()->style().color, Constants::darkErrorTextColor);
    // When its time is over the bar goes (the expiry is run at once, without waiting 5 s).
    QPointer<SnackBarWidget> guard(bar);
    // Emitting timeout directly runs the expiry at once. The bar is then expected to be gone once
    // the posted DeferredDelete events are delivered, which the QPointer shows by turning null.
    QMetaObject::invokeMethod(&bar->timer(), "timeout", Qt::DirectConnection);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(GlobalSnackBar::current(), nullptr);
}

}  // namespace

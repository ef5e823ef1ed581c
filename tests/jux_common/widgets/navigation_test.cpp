// Navigator and CustomPageRoute: open on top and get the result, replace, clear the stack, the
// back action asking the page first, and the 400 ms scale-from-centre transition both ways.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "jux_common/classes/ui/custom_page_route.h"
#include "jux_common/classes/ui/navigator.h"
#include "render_helpers.h"

namespace {

// A page painted in one colour, so that a grab shows which page or picture is on screen.
class Page : public QWidget {
  public:
    explicit Page(QColor color) : color_(color) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), color_);
    }

  private:
    QColor color_;
};

// A page that counts how often it is asked about going back, and answers with `allow`.
class GuardedPage : public Page, public BackHandler {
  public:
    using Page::Page;
    bool allow = false;
    int asked = 0;
    bool onBackRequested() override {
        ++asked;
        return allow;
    }
};

// Each test gets a 400 x 300 navigator, shown offscreen.
class NavigatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        navigator.resize(400, 300);
        navigator.setAttribute(Qt::WA_DontShowOnScreen);
        navigator.show();
    }
    Navigator navigator;
};

TEST_F(NavigatorTest, PushAnimatesFromTheCentreAndPopDeliversTheResult) {
    auto* home = new Page(Qt::red);
    navigator.push(home);
    EXPECT_EQ(navigator.transition(), nullptr);  // the first page shows at once
    auto* top = new Page(Qt::blue);
    QVariant result;
    bool closed = false;
    // The callback receives the value passed to pop when this page closes.
    navigator.push(top, [&](const QVariant& value) {
        closed = true;
        result = value;
    });
    CustomPageRoute* route = navigator.transition();
    ASSERT_NE(route, nullptr);
    // An opening transition lasts 400 ms and starts at scale 0.
    EXPECT_EQ(route->duration(), 400);
    EXPECT_EQ(route->direction(), CustomPageRoute::Direction::opening);
    EXPECT_EQ(route->scale(), 0.0);
    // finishTransition jumps to the end: the new page is visible and the page below is hidden.
    navigator.finishTransition();
    EXPECT_EQ(navigator.currentPage(), top);
    EXPECT_TRUE(top->isVisible());
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(navigator.depth(), 2);

    // The result reaches the callback as soon as pop is called, before the closing transition
    // finishes.
    EXPECT_TRUE(navigator.pop(QVariant(42)));
    EXPECT_TRUE(closed);
    EXPECT_EQ(result.toInt(), 42);
    ASSERT_NE(navigator.transition(), nullptr);
    EXPECT_EQ(navigator.transition()->direction(), CustomPageRoute::Direction::closing);
    // A closing transition starts at full scale, 1.0.
    EXPECT_EQ(navigator.transition()->scale(), 1.0);
    navigator.finishTransition();
    EXPECT_EQ(navigator.currentPage(), home);
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(navigator.pop());  // never below the last page
}

TEST_F(NavigatorTest, HalfwayThePictureIsHalfSizeAroundTheCentre) {
    navigator.push(new Page(Qt::red));
    // The blue picture matches the navigator's 400 x 300 size.
    QPixmap blue(400, 300);
    blue.fill(Qt::blue);
    for (auto direction :
         {CustomPageRoute::Direction::opening, CustomPageRoute::Direction::closing}) {
        auto* route = new CustomPageRoute(&navigator, blue, direction, {});
        QPointer<CustomPageRoute> guard(route);
        // Halfway through, the scale is 0.5 in both directions.
        route->setProgress(0.5);
        EXPECT_EQ(route->scale(), 0.5);
        // At half size around the centre: 200 x 150 from (100, 75).
        const QImage picture = navigator.grab().toImage();
        EXPECT_EQ(picture.pixelColor(200, 150), QColor(Qt::blue));
        // The samples sit 4 pixels inside and outside the corners of the half-size rectangle,
        // (100, 75) to (300, 225), which keeps them clear of antialiased edges.
        EXPECT_EQ(picture.pixelColor(104, 79), QColor(Qt::blue));
        EXPECT_EQ(picture.pixelColor(96, 150), QColor(Qt::red));
        EXPECT_EQ(picture.pixelColor(200, 71), QColor(Qt::red));
        EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::red));
        route->setProgress(0.25);
        // Opening scales with progress. Closing runs the other way, 1 - progress, so 0.25 gives
        // 0.75.
        EXPECT_EQ(route->scale(), direction == CustomPageRoute::Direction::opening ? 0.25 : 0.75);
        route->finish();
        // Deferred deletions are processed here so that the route's self-deletion takes effect
        // before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());  // the route deletes itself when done
    }
}

TEST_F(NavigatorTest, ReplacementClosesTheCurrentPageWithTheResult) {
    auto* splash = new Page(Qt::black);
    QVariant splashResult;
    navigator.push(new Page(Qt::red));
    navigator.push(splash, [&](const QVariant& value) { splashResult = value; });
    navigator.finishTransition();
    auto* login = new Page(Qt::green);
    // The replaced splash page's callback receives the replacement's result. The depth stays 2,
    // the red page and the login page.
    navigator.pushReplacement(login, QString("zastąpiony"));
    navigator.finishTransition();
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.currentPage(), login);
    EXPECT_EQ(splashResult.toString(), "zastąpiony");
}

TEST_F(NavigatorTest, PushAndRemoveAllLeavesOnlyTheNewPage) {
    navigator.push(new Page(Qt::red));
    navigator.push(new Page(Qt::green));
    navigator.finishTransition();
    auto* login = new Page(Qt::blue);
    // Every earlier page is removed, so the new page is alone and cannot be popped.
    navigator.pushAndRemoveAll(login);
    navigator.finishTransition();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentPage(), login);
    EXPECT_FALSE(navigator.canPop());
}

TEST_F(NavigatorTest, BackActionAsksThePageFirst) {
    navigator.push(new Page(Qt::red));
    auto* guarded = new GuardedPage(Qt::blue);
    navigator.push(guarded);
    navigator.finishTransition();
    // The guarded page refuses (allow is false), so it stays on top.
    navigator.maybePop();
    EXPECT_EQ(guarded->asked, 1);
    EXPECT_EQ(navigator.currentPage(), guarded);  // refused
    QTest::keyClick(guarded, Qt::Key_Escape);     // Escape is the same back action
    EXPECT_EQ(guarded->asked, 2);
    guarded->allow = true;
    QTest::mouseClick(guarded, Qt::BackButton);  // and the mouse's back button
    EXPECT_EQ(guarded->asked, 3);
    // Once allowed, the back action starts closing; after the transition only the first page is
    // left.
    navigator.finishTransition();
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(NavigatorTest, PushForResultCompletesWhenThePageCloses) {
    navigator.push(new Page(Qt::red));
    auto* dialog = new Page(Qt::blue);
    std::optional<QVariant> got;
    // The coroutine's closure must outlive it, so it is a named object.
    auto await = [&]() -> QCoro::Task<> { got = co_await navigator.pushForResult(dialog); };
    // The task starts at once and suspends until the dialog closes.
    auto task = await();
    navigator.finishTransition();
    // Finishing the opening transition must not complete the awaited result.
    EXPECT_FALSE(got.has_value());
    // The dialog is closed by name with a result.
    navigator.popPage(dialog, QString("ok"));
    // The coroutine resumes through the event loop, so `got` is checked only after the events are
    // processed.
    QApplication::processEvents();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->toString(), "ok");
}

}  // namespace

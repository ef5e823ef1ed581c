// At a device pixel ratio of 2 the blocks draw at the screen's own resolution: texts, outlines
// and SVG pictures cover four times as many device pixels, rather than being a scaled-up picture
// of the ratio-1 drawing. Pictures of the blocks at both ratios are written to the build folder.
#include <gtest/gtest.h>

#include <QDir>

#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"
#include "render_helpers.h"

namespace {

// Fully covered pixels of one colour, and pixels of any partial coverage.
struct Coverage {
    int solid = 0;
    int fringe = 0;
};

Coverage coverage(const QImage& image) {
    Coverage result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 255) {
                ++result.solid;
            } else if (alpha > 0) {
                ++result.fringe;
            }
        }
    }
    return result;
}

TEST(HiDpiTest, SvgPicturesRenderAtTheDeviceResolution) {
    const QPixmap one = SvgPicture::render("assets/icons/bbag.svg", QSize(48, 48), 1);
    const QPixmap two = SvgPicture::render("assets/icons/bbag.svg", QSize(48, 48), 2);
    EXPECT_EQ(one.size(), QSize(48, 48));
    EXPECT_EQ(two.size(), QSize(96, 96));
    EXPECT_EQ(two.devicePixelRatio(), 2);
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(48, 48));
    const Coverage a = coverage(one.toImage());
    const Coverage b = coverage(two.toImage());
    // Four times the solid pixels; the antialiased fringe only doubles (it follows the length of
    // the outline), so the edge is twice as sharp.
    EXPECT_NEAR(b.solid, 4.0 * a.solid, a.solid * 0.4);
    EXPECT_LT(static_cast<double>(b.fringe) / b.solid, static_cast<double>(a.fringe) / a.solid);
}

TEST(HiDpiTest, TextAndOutlineDrawAtTheDeviceResolution) {
    TextWidget::Options options;
    options.fontSize = 30;
    TextWidget text("Żółw", options);
    const QSize size = text.sizeHint();
    const QImage one = kit_test::render(&text, size, 1);
    const QImage two = kit_test::render(&text, size, 2);
    EXPECT_EQ(two.size(), size * 2);
    const int fillOne = kit_test::count(one, Constants::darkTitleColor, 10);
    const int fillTwo = kit_test::count(two, Constants::darkTitleColor, 10);
    EXPECT_GT(fillTwo, 3 * fillOne);
    EXPECT_LT(fillTwo, 5 * fillOne);
}

TEST(HiDpiTest, PicturesOfTheFrameAtBothRatiosGoToTheBuildFolder) {
    const QString folder = QStringLiteral(VARN_TEST_BINARY_DIR) + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (qreal dpr : {1.0, 2.0}) {
        auto* body = new QWidget;
        auto* button = new ButtonWidget(
            "Zapisz", ButtonType::positive, [] {}, buttonWidgetTheme(), body);
        button->setGeometry(20, 20, 160, 48);
        ScreenWidget screen(new ListTileWidget(nullptr, "EKRAN", QString("Podtytuł")), body);
        const QImage image = kit_test::render(&screen, QSize(480, 320), dpr);
        const QString file = folder + QString("/kit_screen_dpr%1.png").arg(dpr);
        ASSERT_TRUE(image.save(file));
        EXPECT_EQ(image.size(), QSize(480, 320) * dpr);
        // The button's surface at the same logical place at both ratios.
        const QPoint logical = button->mapTo(&screen, QPoint(8, 8));
        EXPECT_TRUE(kit_test::near(image.pixelColor(logical * dpr), Constants::darkPositiveColor))
            << kit_test::describe(image.pixelColor(logical * dpr));
    }
}

}  // namespace

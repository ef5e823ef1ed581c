// MarkdownWidget and CustomScrollBehavior: the policy asset in the theme's style sheet, an empty
// panel for a missing asset, no selection, and drag-scrolling with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "jux_common/classes/ui/custom_scroll_behavior.h"
#include "jux_common/widgets/markdown_widget/markdown_widget.h"

namespace {

TEST(MarkdownWidgetTest, PolicyIsShownInTheThemesStyles) {
    // A default-constructed widget loads the policy asset.
    MarkdownWidget widget;
    ASSERT_FALSE(widget.markdown().isEmpty());
    // The policy must hold both an English and a Polish passage.
    EXPECT_TRUE(widget.markdown().contains("Delete account"));
    EXPECT_TRUE(widget.markdown().contains("Usuń konto"));
    const MarkdownWidgetThemeData& st = markdownWidgetTheme();
    QTextDocument* document = widget.view()->document();
    bool sawH1 = false, sawH2 = false, sawParagraph = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Empty blocks carry no text format to check.
        if (block.text().isEmpty()) continue;
        // Only the first fragment's format is checked for each block.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        const int level = block.blockFormat().headingLevel();
        // Level 1 maps to h1, level 2 to h2, and anything else to the paragraph style. Deeper
        // headings are then skipped, so only levels 0 to 2 are checked.
        const TextStyle& expected = level == 1 ? st.h1 : level == 2 ? st.h2 : st.paragraph;
        if (level > 2) continue;
        // The style's size is cast to int to compare with the font's pixel size.
        EXPECT_EQ(format.font().pixelSize(), static_cast<int>(expected.size))
            << block.text().toStdString();
        EXPECT_EQ(format.foreground().color(), expected.color) << block.text().toStdString();
        sawH1 |= level == 1;
        sawH2 |= level == 2;
        sawParagraph |= level == 0;
    }
    // The policy must contain at least one H1, one H2 and one paragraph, or the loop above proved
    // nothing.
    EXPECT_TRUE(sawH1 && sawH2 && sawParagraph);
    // Text selection by mouse is off.
    EXPECT_FALSE(widget.view()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(CustomScrollBehavior::isApplied(widget.view()));
}

TEST(MarkdownWidgetTest, MissingAssetGivesAnEmptyPanel) {
    // A path to an asset that does not exist gives empty markdown and an empty document rather
    // than an error.
    MarkdownWidget widget("assets/policy/missing.md");
    EXPECT_TRUE(widget.markdown().isEmpty());
    EXPECT_TRUE(widget.view()->document()->toPlainText().isEmpty());
}

TEST(MarkdownWidgetTest, LinksAreItalicUnderlinedAndInTheLinkStyle) {
    QTextDocument document;
    // Static rendering into a document of the caller's own, with the default theme.
    MarkdownWidget::render(&document, "Zobacz [stronę](https://example.org) teraz.",
                           markdownWidgetTheme());
    bool sawLink = false;
    // The whole input is one paragraph, so walking the first block's fragments covers the link.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (!format.isAnchor()) continue;
        sawLink = true;
        EXPECT_TRUE(format.fontItalic());
        EXPECT_TRUE(format.fontUnderline());
        // Links use an 18-pixel font.
        EXPECT_EQ(format.font().pixelSize(), 18);
        EXPECT_EQ(format.anchorHref(), "https://example.org");
    }
    EXPECT_TRUE(sawLink);
}

TEST(CustomScrollBehaviorTest, ListsDragWithTheMouseButNotTextEditors) {
    // Installed on the application, the behaviour reaches widgets as they are shown; the checks
    // below show it applies to lists but not to plain text editors.
    CustomScrollBehavior::install(qApp);
    QWidget window;
    QListWidget list(&window);
    QPlainTextEdit editor(&window);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    // Pending show events are processed before the check.
    QApplication::processEvents();
    EXPECT_TRUE(CustomScrollBehavior::isApplied(&list));
    EXPECT_FALSE(CustomScrollBehavior::isApplied(&editor));
}

// A list of 100 rows, 600 x 200, dragged up by 120 pixels with the mouse.
TEST(CustomScrollBehaviorTest, DraggingScrollsAndAShortPressStaysAClick) {
    QListWidget list;
    for (int i = 0; i < 100; ++i) list.addItem(QString("Wiersz %1").arg(i));
    list.resize(600, 200);
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.show();
    // The behaviour is applied directly to this one list, not through an application-wide install.
    CustomScrollBehavior::apply(&list);
    QApplication::processEvents();
    QWidget* viewport = list.viewport();
    const QPoint from(300, 150);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Six moves of 20 pixels, each reporting the left button held, take the pointer 120 pixels up
    // in all.
    for (int step = 1; step <= 6; ++step) {
        QMouseEvent move(QEvent::MouseMove, from - QPoint(0, 20 * step),
                         viewport->mapToGlobal(from - QPoint(0, 20 * step)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from - QPoint(0, 120));
    // The list scrolls by exactly the 120 pixels dragged.
    EXPECT_EQ(list.verticalScrollBar()->value(), 120);

    int clicks = 0;
    QObject::connect(&list, &QListWidget::itemClicked, [&clicks] { ++clicks; });
    // A press and release without movement at y = 10 hits the first visible row and counts as one
    // click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(clicks, 1);
}

}  // namespace

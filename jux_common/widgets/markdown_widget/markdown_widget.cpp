/*
 * Loads a Markdown asset into a QTextBrowser held by a BackgroundWidget and restyles the document
 * Qt parses from it. render picks a heading or paragraph style for each block. It rebuilds every
 * fragment's character format from that style, carrying over only bold, italic and link targets,
 * then sets the block margins and list indent. The constructor makes the view transparent and
 * link-only interactive, sets its palette and margin, renders, and starts at the top.
 */
#include "jux_common/widgets/markdown_widget/markdown_widget.h"

#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "jux_common/classes/ui/custom_scroll_behavior.h"
#include "jux_common/classes/ui/kit_assets.h"

namespace {

// Builds a format from scratch with all font properties of the style plus its colour. Anything Qt
// set on the parsed text is therefore dropped unless render copies it back.
QTextCharFormat charFormat(const TextStyle& style) {
    QTextCharFormat format;
    format.setFont(style.font(), QTextCharFormat::FontPropertiesAll);
    format.setForeground(style.color);
    return format;
}

}  // namespace

QString MarkdownWidget::loadAsset(const QString& asset) {
    KitAssets::ensureLoaded();
    QFile file(KitAssets::resourcePath(asset));
    // A missing or unreadable asset yields the empty string, which renders as an empty document.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void MarkdownWidget::render(QTextDocument* document, const QString& markdown,
                            const MarkdownWidgetThemeData& st) {
    // The default font is set before parsing, so text that carries no font of its own falls back
    // to the paragraph style.
    document->setDefaultFont(st.paragraph.font());
    document->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Level 0 marks a non-heading block. Levels 3 to 6 all share the h3 style.
        const TextStyle& base = level == 1   ? st.h1
                                : level == 2 ? st.h2
                                : level >= 3 ? st.h3
                                             : st.paragraph;
        // Each fragment keeps its own bold or italic marks; family, size and colour come from
        // the style of its block (links from the link style). The ranges are collected first,
        // as changing a format merges and splits the fragments.
        struct Range {
            int start;
            int length;
            QTextCharFormat format;
        };
        QList<Range> ranges;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) {
                ranges.append({fragment.position(), fragment.length(), fragment.charFormat()});
            }
        }
        for (const Range& range : ranges) {
            const bool link = range.format.isAnchor();
            QTextCharFormat format = charFormat(link ? st.link : base);
            // Any weight above Normal becomes Bold, so a semi-bold 600 is drawn at 700.
            if (!link && range.format.fontWeight() > QFont::Normal) {
                format.setFontWeight(QFont::Bold);
            }
            if (!link && range.format.fontItalic()) format.setFontItalic(true);
            // Links take only the link style, losing bold and italic. They keep their target
            // through both the anchor flag and the href.
            if (link) {
                format.setAnchor(true);
                format.setAnchorHref(range.format.anchorHref());
            }
            QTextCursor part(document);
            part.setPosition(range.start);
            part.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
            part.setCharFormat(format);
        }
        // The block's own character format gets the block style too, so it agrees with the
        // fragments just restyled.
        QTextCharFormat blockChar = charFormat(base);
        QTextCursor blockCursor(block);
        blockCursor.setBlockCharFormat(blockChar);
        QTextBlockFormat blockFormat = block.blockFormat();
        // Headings get 12 pixels above and other blocks 4. Every block gets 4 below.
        blockFormat.setTopMargin(level > 0 ? 12 : 4);
        blockFormat.setBottomMargin(4);
        blockCursor.setBlockFormat(blockFormat);
        if (QTextList* list = block.textList()) {
            // Bullets in the paragraph style; Qt draws them on the text's baseline.
            QTextListFormat listFormat = list->format();
            // Each list is set to indent level 1.
            listFormat.setIndent(1);
            list->setFormat(listFormat);
        }
    }
}

MarkdownWidget::MarkdownWidget(const QString& asset, const MarkdownWidgetThemeData& st,
                               QWidget* parent)
    : BackgroundWidget(new QTextBrowser, std::nullopt, {}, parent), markdown_(loadAsset(asset)) {
    // child() is the QTextBrowser passed to the base constructor above, so the cast holds.
    view_ = static_cast<QTextBrowser*>(child());
    view_->setFrameShape(QFrame::NoFrame);
    view_->setOpenExternalLinks(true);
    view_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The viewport and the view stop filling their background, and Base is made transparent, so
    // BackgroundWidget's panel shows through.
    view_->viewport()->setAutoFillBackground(false);
    view_->setAutoFillBackground(false);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, st.paragraph.color);
    palette.setColor(QPalette::Link, st.link.color);
    view_->setPalette(palette);
    view_->viewport()->setPalette(palette);
    // Together with theme().padding this gives the 16 pixels around the text; a padding of 8, for
    // example, leaves a document margin of 8.
    view_->document()->setDocumentMargin(16 - theme().padding);
    render(view_->document(), markdown_, st);
    // The view opens at the top of the text.
    view_->moveCursor(QTextCursor::Start);
    view_->verticalScrollBar()->setValue(0);
    CustomScrollBehavior::apply(view_);
}

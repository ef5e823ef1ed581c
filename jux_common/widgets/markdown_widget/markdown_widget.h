// MarkdownWidget: the privacy policy view - a BackgroundWidget panel holding the Markdown text of
// the policy asset with 16 pixels of space around it, in the style sheet of
// MarkdownWidgetThemeData. The text is not selectable; links open in the system's browser; the
// view scrolls by wheel, touch and mouse drag. A missing or unreadable asset gives an empty panel,
// never an error.
#pragma once

#include "jux_common/widgets/background_widget/background_widget.h"
#include "jux_common/widgets/markdown_widget/markdown_widget_theme.h"

class QTextBrowser;
class QTextDocument;

class MarkdownWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    static constexpr const char* kPolicyAsset = "assets/policy/policy.md";

    explicit MarkdownWidget(const QString& asset = QString::fromLatin1(kPolicyAsset),
                            const MarkdownWidgetThemeData& st = markdownWidgetTheme(),
                            QWidget* parent = nullptr);

    // The text of an asset, or the empty text when it cannot be read.
    static QString loadAsset(const QString& asset);
    // Fills `document` with the Markdown text styled by the theme.
    static void render(QTextDocument* document, const QString& markdown,
                       const MarkdownWidgetThemeData& st);

    QString markdown() const { return markdown_; }
    QTextBrowser* view() const { return view_; }

  private:
    QString markdown_;
    QTextBrowser* view_;
};

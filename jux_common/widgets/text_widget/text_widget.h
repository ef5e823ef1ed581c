// TextWidget: a text drawn as two stacked copies, an outline (a stroke of the glyphs with round
// caps and joins) below and the filled text above, as titles and badges are drawn.
//
// Each attribute left unset in Options takes the theme's value ("luckiestguy", 22, bold, the title
// colour, black outline of width 2). The outline width is capped at a sixth of the font size; a
// width of 0 draws only the filled text. Long texts wrap at word boundaries within the width the
// layout gives (the widget has a height for its width); "\n" starts a new line.
#pragma once

#include <QWidget>
#include <optional>

#include "jux_common/widgets/text_widget/text_widget_theme.h"

class TextWidget : public QWidget {
    Q_OBJECT

  public:
    struct Options {
        std::optional<QString> fontFamily;
        std::optional<qreal> fontSize;
        std::optional<QFont::Weight> fontWeight;
        std::optional<QColor> color;
        std::optional<QColor> outlineColor;
        std::optional<qreal> outlineWidth;
        std::optional<Qt::Alignment> textAlign;
        std::optional<bool> italic;
    };

    TextWidget(const QString& text, Options options = {},
               const TextWidgetThemeData& st = textWidgetTheme(), QWidget* parent = nullptr);

    // A plain text (outline width 0) in the given style, as other blocks use it.
    static TextWidget* plain(const QString& text, const TextStyle& style,
                             Qt::Alignment align = Qt::AlignLeft, QWidget* parent = nullptr);

    // The outline width actually drawn for a given width (unset: 2) and font size.
    static qreal effectiveOutlineWidth(std::optional<qreal> width, qreal fontSize);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    qreal outlineWidth() const { return outlineWidth_; }
    const TextStyle& style() const { return style_; }
    QColor outlineColor() const { return outlineColor_; }
    // Lines the text takes at the widget's present width.
    int lineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Line {
        QString text;
        qreal width;
    };
    QList<Line> layoutLines(qreal width) const;
    int margin() const;

    QString text_;
    TextStyle style_;
    QColor outlineColor_;
    qreal outlineWidth_;
    Qt::Alignment align_;
};

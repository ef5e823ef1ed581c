/*
 * Draws text with an optional outline and sizes itself from its own line layout. layoutLines wraps
 * each newline-separated paragraph at a given width and measures each line. sizeHint,
 * heightForWidth and lineCount count those lines, and paintEvent places them. With an outline, the
 * lines become a painter path that is stroked and then filled. Without one, the text engine draws
 * them, so hinting and justification apply.
 */
#include "jux_common/widgets/text_widget/text_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

TextWidget::TextWidget(const QString& text, Options options, const TextWidgetThemeData& st,
                       QWidget* parent)
    : QWidget(parent), text_(text), style_(st.style) {
    // Each option that is set replaces the matching field of the theme's text style.
    if (options.fontFamily) style_.family = *options.fontFamily;
    if (options.fontSize) style_.size = *options.fontSize;
    if (options.fontWeight) style_.weight = *options.fontWeight;
    if (options.color) style_.color = *options.color;
    if (options.italic) style_.italic = *options.italic;
    outlineColor_ = options.outlineColor.value_or(st.outlineColor);
    // An explicit outline width of 0 counts as set, so the theme's width does not replace it.
    outlineWidth_ = effectiveOutlineWidth(
        options.outlineWidth ? options.outlineWidth : st.outlineWidth, style_.size);
    align_ = options.textAlign.value_or(Qt::AlignLeft);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(style_.font());
}

TextWidget* TextWidget::plain(const QString& text, const TextStyle& style, Qt::Alignment align,
                              QWidget* parent) {
    Options options;
    options.fontFamily = style.family;
    options.fontSize = style.size;
    options.fontWeight = style.weight;
    options.color = style.color;
    options.italic = style.italic;
    // A zero outline makes paintEvent draw the text through the text engine instead of as a path.
    options.outlineWidth = 0;
    options.textAlign = align;
    return new TextWidget(text, options, textWidgetTheme(), parent);
}

qreal TextWidget::effectiveOutlineWidth(std::optional<qreal> width, qreal fontSize) {
    // An unset width becomes 2, any width not above 0 turns the outline off, and the result is
    // capped at a sixth of the font size: size 9 caps the default 2 at 1.5.
    const qreal w = width.value_or(2);
    if (w <= 0) return 0;
    return std::min(w, fontSize / 6);
}

void TextWidget::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

void TextWidget::setColor(const QColor& color) {
    style_.color = color;
    update();
}

int TextWidget::margin() const {
    // Half the outline, rounded up, is kept free on every side so the stroke outside the glyphs is
    // not clipped: a width of 1.5 gives 1.
    return static_cast<int>(std::ceil(outlineWidth_ / 2));
}

QList<TextWidget::Line> TextWidget::layoutLines(qreal width) const {
    QList<Line> lines;
    const QFont font = style_.font();
    const QStringList paragraphs = text_.split('\n');
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // A width of 0 turns wrapping off, which sizeHint uses for the natural width.
        option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            if (width > 0) line.setLineWidth(width);
            any = true;
            // Each line is trimmed before it is measured, so spaces at a wrap point do not widen
            // it.
            const QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            lines.append({part, QFontMetricsF(font).horizontalAdvance(part)});
        }
        layout.endLayout();
        // An empty paragraph still counts as one line, so blank lines keep their height.
        if (!any) lines.append({QString(), 0});
    }
    return lines;
}

int TextWidget::lineCount() const {
    return layoutLines(width() - 2 * margin()).size();
}

QSize TextWidget::sizeHint() const {
    const QList<Line> lines = layoutLines(0);
    qreal widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const QFontMetricsF metrics(style_.font());
    const int m = margin();
    // Measured unwrapped: the widest line plus the margins, by the line count times the font
    // height plus the margins.
    return QSize(static_cast<int>(std::ceil(widest)) + 2 * m,
                 static_cast<int>(std::ceil(lines.size() * metrics.height())) + 2 * m);
}

QSize TextWidget::minimumSizeHint() const {
    const QFontMetricsF metrics(style_.font());
    // The minimum width is about four average characters, or less when the whole text is narrower.
    return QSize(std::min(sizeHint().width(), static_cast<int>(metrics.averageCharWidth() * 4)),
                 static_cast<int>(std::ceil(metrics.height())) + 2 * margin());
}

int TextWidget::heightForWidth(int width) const {
    const QFontMetricsF metrics(style_.font());
    const int m = margin();
    // Wraps at the width less both margins, clamped to at least 1 so that wrapping stays on.
    const QList<Line> lines = layoutLines(std::max(1, width - 2 * m));
    return static_cast<int>(std::ceil(lines.size() * metrics.height())) + 2 * m;
}

void TextWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = style_.font();
    const QFontMetricsF metrics(font);
    const int m = margin();
    const QRectF area = QRectF(rect()).adjusted(m, m, -m, -m);
    const QList<Line> lines = layoutLines(area.width());
    const qreal textHeight = lines.size() * metrics.height();
    qreal top = area.top();
    // Vertical alignment shifts the block by the free height, using the line count from
    // layoutLines.
    if (align_ & Qt::AlignVCenter) top += (area.height() - textHeight) / 2;
    if (align_ & Qt::AlignBottom) top += area.height() - textHeight;

    if (outlineWidth_ <= 0) {
        // Without an outline the text is laid out and drawn as text: small sizes stay hinted and
        // justified paragraphs are stretched by the text engine (all lines but the last).
        painter.setPen(style_.color);
        qreal y = top;
        for (const QString& paragraph : text_.split('\n')) {
            QTextLayout layout(paragraph, font);
            QTextOption option(align_ & Qt::AlignHorizontal_Mask);
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            qreal lineY = 0;
            int count = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(area.width());
                line.setPosition(QPointF(0, lineY));
                lineY += metrics.height();
                ++count;
            }
            layout.endLayout();
            layout.draw(&painter, QPointF(area.left(), y));
            // A paragraph with no lines still advances one line, matching layoutLines.
            y += std::max(1, count) * metrics.height();
        }
        return;
    }

    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        qreal x = area.left();
        // Horizontal alignment is applied per line from its measured width; AlignJustify is not
        // checked on this path.
        if (align_ & Qt::AlignHCenter) x += (area.width() - line.width) / 2;
        if (align_ & Qt::AlignRight) x += area.width() - line.width;
        const qreal baseline = top + i * metrics.height() + metrics.ascent();
        path.addText(QPointF(x, baseline), font, line.text);
    }
    const QPen pen(outlineColor_, outlineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Stroking before filling lets the fill cover the inner half of the stroke, so the outline
    // shows only around the glyphs.
    painter.strokePath(path, pen);
    painter.fillPath(path, style_.color);
}

/*
 * Builds a themed text field around a QLineEdit for one line or a QPlainTextEdit for more. It
 * paints the frame, tag and error message itself through InputFrame and places the editor, prefix
 * icon and suffix inside the field. Each user edit goes through onUserEdit: the input filters
 * rewrite the text, then the validator sets the error and onChanged gets the result. The
 * filtering_ flag marks text set by code, so the plain editor's textChanged is not taken for a
 * user edit. Error changes update the geometry, and changes of focus or enabled state repaint the
 * field.
 */
#include "jux_common/widgets/text_field_widget/text_field_widget.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>

#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/text_field_widget/input_frame.h"

namespace {

InputFrameStyle frameStyle(const TextFieldWidgetThemeData& st) {
    return {st.fillColor,  st.tagColor, st.borderColor, st.errorBorderColor, st.labelStyle,
            st.errorStyle, st.radius,   st.tagLeft,     st.tagRise};
}

constexpr int kSidePadding = 12;

// The editor's background is transparent so the frame painted by this widget shows through. Typed
// text uses the cursor colour, and disabled text uses the text colour at 60 %.
void setEditorPalette(QWidget* editor, const TextFieldWidgetThemeData& st) {
    QPalette palette = editor->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Text, st.cursorColor);
        palette.setColor(group, QPalette::Highlight, withOpacity(st.cursorColor, 0.35));
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Disabled, QPalette::Text, withOpacity(st.textStyle.color, 0.6));
    editor->setPalette(palette);
    editor->setAutoFillBackground(false);
    editor->setFont(st.textStyle.font());
}

}  // namespace

// An obscured field always has one line; otherwise an unset maxLines, or one below 1, becomes 1,
// and that count picks the editor kind below.
TextFieldWidget::TextFieldWidget(Options options, const TextFieldWidgetThemeData& st,
                                 QWidget* parent)
    : QWidget(parent),
      st_(st),
      options_(std::move(options)),
      lines_(options_.obscured ? 1 : std::max(1, options_.maxLines.value_or(1))) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (options_.keyboard) {
        case KeyboardKind::number:
            hints = Qt::ImhDigitsOnly;
            break;
        case KeyboardKind::email:
            hints = Qt::ImhEmailCharactersOnly;
            break;
        case KeyboardKind::multiline:
            hints = Qt::ImhMultiLine;
            break;
        case KeyboardKind::text:
            break;
    }
    if (lines_ == 1) {
        line_ = new QLineEdit(this);
        line_->setFrame(false);
        line_->setText(options_.initialValue);
        if (options_.obscured) line_->setEchoMode(QLineEdit::Password);
        line_->setInputMethodHints(hints | (options_.obscured ? Qt::ImhHiddenText : Qt::ImhNone));
        setEditorPalette(line_, st_);
        // textEdited fires only for changes the user makes, so setText and the filter's own
        // setText do not reach onUserEdit.
        connect(line_, &QLineEdit::textEdited, this,
                [this](const QString& text) { onUserEdit(text); });
        line_->installEventFilter(this);
        setFocusProxy(line_);
    } else {
        plain_ = new QPlainTextEdit(this);
        plain_->setFrameShape(QFrame::NoFrame);
        // The initial value is set before textChanged is connected, so it is neither filtered nor
        // validated.
        plain_->setPlainText(options_.initialValue);
        plain_->setInputMethodHints(hints);
        plain_->setTabChangesFocus(true);
        plain_->viewport()->setAutoFillBackground(false);
        plain_->document()->setDocumentMargin(0);
        setEditorPalette(plain_, st_);
        setEditorPalette(plain_->viewport(), st_);
        // textChanged also fires for text set by code; filtering_ is true during setText and
        // applyFilters, so those changes are skipped.
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            if (filtering_) return;
            onUserEdit(plain_->toPlainText());
        });
        plain_->installEventFilter(this);
        setFocusProxy(plain_);
    }
    if (options_.prefixIcon) {
        prefix_ = new SvgWidget(*options_.prefixIcon, QSize(st_.iconSize, st_.iconSize),
                                st_.prefixIconColor, this);
    }
    // The suffix is reparented into the field, which then owns it and places it in layoutChildren.
    if (options_.suffix) options_.suffix->setParent(this);
    setEnabled(options_.enabled);
    layoutChildren();
}

QWidget* TextFieldWidget::editor() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(plain_);
}

QString TextFieldWidget::text() const {
    return line_ ? line_->text() : plain_->toPlainText();
}

void TextFieldWidget::setText(const QString& text) {
    // Guards the plain editor's textChanged, so text set here skips the filters, the validator and
    // onChanged; the current error stays as it is.
    filtering_ = true;
    if (line_) {
        line_->setText(text);
    } else {
        plain_->setPlainText(text);
    }
    filtering_ = false;
}

void TextFieldWidget::applyFilters() {
    if (options_.inputFilters.empty()) return;
    const QString original = text();
    QString filtered = original;
    // The filters run in list order, each one on the previous one's output.
    for (const InputFilter& filter : options_.inputFilters) filtered = filter.apply(filtered);
    if (filtered == original) return;
    // Without this flag, setPlainText would fire textChanged and run onUserEdit again.
    filtering_ = true;
    if (line_) {
        // Keep the cursor where the user typed, less the characters dropped before it.
        const int cursor = line_->cursorPosition();
        // For example, digitsOnly on "12a3" with the cursor after "a" (position 3): the prefix
        // "12a" filters to "12", so the cursor goes to 2.
        QString before = original.left(cursor);
        for (const InputFilter& filter : options_.inputFilters) before = filter.apply(before);
        line_->setText(filtered);
        line_->setCursorPosition(static_cast<int>(before.size()));
    } else {
        plain_->setPlainText(filtered);
        // The plain editor does not map the cursor back; it moves to the end of the filtered text.
        plain_->moveCursor(QTextCursor::End);
    }
    filtering_ = false;
}

void TextFieldWidget::onUserEdit(const QString&) {
    // The filters run first, so the validator and onChanged see the filtered text.
    applyFilters();
    edited_ = true;
    const QString value = text();
    // A nullopt result clears the error, because setError then gets an empty string.
    if (options_.validator) setError(options_.validator(value).value_or(QString()));
    if (options_.onChanged) options_.onChanged(value);
}

bool TextFieldWidget::validate() {
    if (!options_.validator) return true;
    setError(options_.validator(text()).value_or(QString()));
    return error_.isEmpty();
}

void TextFieldWidget::save() {
    if (options_.onSaved) options_.onSaved(text());
}

void TextFieldWidget::setError(const QString& error) {
    if (error == error_) return;
    error_ = error;
    // The height depends on the message (see sizeHint), so the layout is told to ask for the size
    // again.
    updateGeometry();
    // Outside a layout the field grows and shrinks with its message itself.
    if (!parentWidget() || !parentWidget()->layout()) resize(width(), sizeHint().height());
    update();
}

QColor TextFieldWidget::borderColor() const {
    return error_.isEmpty() ? st_.borderColor : st_.errorBorderColor;
}

qreal TextFieldWidget::innerHeight() const {
    const QFontMetricsF metrics(st_.textStyle.font());
    // Line spacing times the line count, rounded up, plus 8: a spacing of 22 with 3 lines gives
    // 74.
    return std::ceil(metrics.lineSpacing() * lines_) + 8;
}

QRectF TextFieldWidget::fieldRect() const {
    return InputFrame::fieldRect(frameStyle(st_), width(), innerHeight());
}

QSize TextFieldWidget::sizeHint() const {
    const InputFrameStyle style = frameStyle(st_);
    // The preferred width is fixed at 240. The height is the field's bottom plus the message
    // wrapped at the current width (at least 240), plus 1.
    const QRectF field = InputFrame::fieldRect(style, 240, innerHeight());
    const int w = std::max(240, width());
    return QSize(240, static_cast<int>(
                          std::ceil(field.bottom() + InputFrame::errorHeight(style, error_, w))) +
                          1);
}

QSize TextFieldWidget::minimumSizeHint() const {
    return QSize(120, sizeHint().height());
}

void TextFieldWidget::layoutChildren() {
    const QRectF field = fieldRect();
    // The editor, icon and suffix share the inner area that starts below the tag's inner part.
    const qreal top = field.top() + InputFrame::contentTop(frameStyle(st_));
    const qreal height = innerHeight();
    qreal left = field.left() + kSidePadding;
    qreal right = field.right() - kSidePadding;
    if (prefix_) {
        prefix_->move(static_cast<int>(left), static_cast<int>(top + (height - st_.iconSize) / 2));
        left += st_.iconSize + 8;
    }
    if (options_.suffix) {
        const QSize size = options_.suffix->sizeHint();
        // The suffix gets 8 more pixels on the right, ending 4 from the field's edge, and the
        // editor stops 4 short of it. A field right of 300 with a suffix width of 24 puts the
        // suffix at 272 to 296 and the editor's right edge at 268.
        right += kSidePadding - 4;
        options_.suffix->setGeometry(static_cast<int>(right - size.width()),
                                     static_cast<int>(top + (height - size.height()) / 2),
                                     size.width(), size.height());
        right -= size.width() + 4;
    }
    editor()->setGeometry(QRectF(left, top, right - left, height).toRect());
}

void TextFieldWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void TextFieldWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // paintEvent dims a disabled field, so enabling or disabling it needs a repaint.
    if (event->type() == QEvent::EnabledChange) update();
}

bool TextFieldWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The outline width follows the editor's focus, so gaining or losing focus repaints the
        // frame.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void TextFieldWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(0.6);
    InputFrame::paint(painter, frameStyle(st_), fieldRect(), options_.label, error_,
                      editor()->hasFocus());
}

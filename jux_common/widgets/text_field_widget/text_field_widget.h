// TextFieldWidget: a filled input field with its label in a tag over the upper edge.
//
// - The text, its cursor and the outline follow the theme; the outline turns to the error colour
//   while the validator reports an error, whose message stands below the field.
// - With a validator the field is checked again after every change the user makes (not before the
//   first one); validate() checks it at once, as a form does on "OK". Without a validator the
//   field never shows an error.
// - Input filters drop the characters they do not let through, whether typed or pasted.
// - An obscured field hides its characters and has one line; otherwise the field has maxLines
//   lines (default 1).
// - Prefix icons are tinted with the prefix colour; the suffix (as a rule a HintIconDialog) takes
//   the suffix colour. The field takes ownership of the suffix.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "jux_common/widgets/text_field_widget/input_filter.h"
#include "jux_common/widgets/text_field_widget/text_field_widget_theme.h"

class QLineEdit;
class QPlainTextEdit;
class SvgWidget;

enum class KeyboardKind { text, number, email, multiline };

class TextFieldWidget : public QWidget {
    Q_OBJECT

  public:
    // Returns the message to show, or nothing when the text is acceptable.
    using Validator = std::function<std::optional<QString>(const QString& text)>;

    struct Options {
        QString label;
        QString initialValue;
        bool obscured = false;
        KeyboardKind keyboard = KeyboardKind::text;
        std::vector<InputFilter> inputFilters;
        Validator validator;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSaved;
        std::optional<QString> prefixIcon;  // SVG asset
        QWidget* suffix = nullptr;
        bool enabled = true;
        std::optional<int> maxLines;
    };

    explicit TextFieldWidget(Options options,
                             const TextFieldWidgetThemeData& st = textFieldWidgetTheme(),
                             QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // Runs the validator now and shows its message; true when the text is acceptable.
    bool validate();
    // Hands the text to the save action.
    void save();
    QString errorText() const { return error_; }
    int maxLines() const { return lines_; }
    bool isObscured() const { return options_.obscured; }
    // The editor inside (a QLineEdit for one line, a QPlainTextEdit for more).
    QWidget* editor() const;
    QRectF fieldRect() const;
    QColor borderColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onUserEdit(const QString& text);
    void applyFilters();
    void setError(const QString& error);
    qreal innerHeight() const;
    void layoutChildren();

    const TextFieldWidgetThemeData& st_;
    Options options_;
    int lines_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    SvgWidget* prefix_ = nullptr;
    bool edited_ = false;
    bool filtering_ = false;
    QString error_;
};

/*
 * Builds the number dialog on CustomDialog: message, field and an OK/CANCEL row. The field's
 * onChanged keeps value_ current; OK copies value_ into result_ and accepts, while CANCEL clears
 * result_ and rejects. ask opens a dialog without blocking, waits for finished, reads result() and
 * schedules deletion, as ConfirmationDialog::ask does.
 */
#include "jux_common/dialogs/int_input_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

#include <qcoro/qcorosignal.h>

#include "jux_common/extensions/string_extensions.h"
#include "jux_common/translations/library_translations.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

IntInputDialog::IntInputDialog(const QString& label, const QString& message, QWidget* parent,
                               const QLocale& locale)
    : CustomDialog(parent) {
    const LibLocalizations& words = LibLocalizations::of(locale);
    message_ = TextWidget::plain(message, theme().textStyle, Qt::AlignJustify);
    message_->setMinimumWidth(280);
    message_->setMaximumWidth(480);
    content()->addWidget(message_);
    content()->addSpacing(8);

    TextFieldWidget::Options options;
    options.label = label;
    options.keyboard = KeyboardKind::number;
    options.inputFilters = {InputFilter::digitsOnly()};
    options.onChanged = [this](const QString& text) {
        const int64_t number = StringExtensions::toInt(text);
        // toInt's 64-bit number is clamped into int before the cast: the text 99999999999 keeps
        // 2147483647.
        value_ = static_cast<int>(std::clamp<int64_t>(number, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    field_ = new TextFieldWidget(std::move(options));
    content()->addWidget(field_);

    QHBoxLayout* row = addButtonRow();
    ok_ = new DialogButton(words.ok(), ButtonType::positive, theme());
    cancel_ = new DialogButton(words.cancel(), ButtonType::negative, theme());
    row->addWidget(ok_);
    row->addWidget(cancel_);
    connect(ok_, &QAbstractButton::clicked, this, [this] {
        // The number is taken when OK is pressed and stored before accept(), which emits finished
        // and so lets ask read it.
        result_ = value_;
        accept();
    });
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        // Cleared even if an earlier OK set a number, so CANCEL always ends with nothing.
        result_.reset();
        reject();
    });
    // Enter in the field clicks OK, which runs the same handler; this is wired only when the
    // field's editor is a QLineEdit.
    if (auto* line = qobject_cast<QLineEdit*>(field_->editor())) {
        connect(line, &QLineEdit::returnPressed, ok_, &QAbstractButton::click);
    }
}

void IntInputDialog::showEvent(QShowEvent* event) {
    CustomDialog::showEvent(event);
    field_->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<int>> IntInputDialog::ask(QWidget* parent, const QString& label,
                                                    const QString& message) {
    // The dialog is deleted after its result is read: deleting it on close would drop the
    // coroutine's resumption, which is delivered through the dialog.
    auto* dialog = new IntInputDialog(label, message, parent);
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    const std::optional<int> result = dialog->result();
    dialog->deleteLater();
    co_return result;
}

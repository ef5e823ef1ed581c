/*
 * Builds the yes-or-no dialog on CustomDialog's frame: the message, then a button row holding YES
 * and NO, whose clicks store the answer before closing the dialog. ask creates one, opens it
 * without blocking, waits for its finished signal, reads answer() and schedules the dialog's
 * deletion. answer_ stays empty unless a button was clicked.
 */
#include "jux_common/dialogs/confirmation_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "jux_common/translations/library_translations.h"
#include "jux_common/widgets/text_widget/text_widget.h"

ConfirmationDialog::ConfirmationDialog(const QString& message, QWidget* parent,
                                       const QLocale& locale)
    : CustomDialog(parent) {
    const LibLocalizations& words = LibLocalizations::of(locale);
    message_ = TextWidget::plain(message, theme().textStyle, Qt::AlignJustify);
    message_->setMinimumWidth(280);
    message_->setMaximumWidth(480);
    content()->addWidget(message_);
    QHBoxLayout* row = addButtonRow();
    yes_ = new DialogButton(words.yes(), ButtonType::positive, theme());
    no_ = new DialogButton(words.no(), ButtonType::negative, theme());
    row->addWidget(yes_);
    row->addWidget(no_);
    // The answer is stored before accept() or reject(), since those emit finished, after which ask
    // reads it.
    connect(yes_, &QAbstractButton::clicked, this, [this] {
        answer_ = true;
        accept();
    });
    connect(no_, &QAbstractButton::clicked, this, [this] {
        answer_ = false;
        reject();
    });
}

void ConfirmationDialog::showEvent(QShowEvent* event) {
    CustomDialog::showEvent(event);
    // Focus is set on every show, after the base class has placed the dialog.
    no_->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<bool>> ConfirmationDialog::ask(QWidget* parent, const QString& message) {
    // The dialog is deleted after its answer is read: deleting it on close would drop the
    // coroutine's resumption, which is delivered through the dialog.
    auto* dialog = new ConfirmationDialog(message, parent);
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    const std::optional<bool> answer = dialog->answer();
    dialog->deleteLater();
    co_return answer;
}

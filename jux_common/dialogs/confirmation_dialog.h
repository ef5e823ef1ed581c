// ConfirmationDialog: asks a yes-or-no question. The message stands justified in the dialog's
// text style, above the buttons YES (positive) and NO (negative), worded by LibLocalizations in
// the dialog's language. YES closes it with true, NO with false; Escape closes it with no answer,
// which the caller treats as it sees fit. The keyboard focus starts on NO, so that Enter alone
// never confirms something that cannot be undone.
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "jux_common/dialogs/custom_dialog.h"

class TextWidget;

class ConfirmationDialog : public CustomDialog {
    Q_OBJECT

  public:
    ConfirmationDialog(const QString& message, QWidget* parent = nullptr,
                       const QLocale& locale = QLocale());

    // Shows the dialog modally (without blocking) and completes with the answer.
    static QCoro::Task<std::optional<bool>> ask(QWidget* parent, const QString& message);

    // The answer once closed: true, false, or nothing when dismissed.
    std::optional<bool> answer() const { return answer_; }
    DialogButton* yesButton() const { return yes_; }
    DialogButton* noButton() const { return no_; }
    TextWidget* messageWidget() const { return message_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TextWidget* message_;
    DialogButton* yes_;
    DialogButton* no_;
    std::optional<bool> answer_;
};

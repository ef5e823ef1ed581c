// IntInputDialog: asks for one whole number. From the top: the message (justified, dialog text
// style), an 8-pixel gap, a TextFieldWidget with the given label that lets only the digits 0-9
// through, and the buttons OK (positive) and CANCEL (negative).
//
// The dialog keeps one number, 0 when it opens; after each change of the field it becomes
// StringExtensions::toInt of the text (an emptied field gives 0; a number beyond the range of int
// gives the nearest limit). OK (or Enter in the field) closes it with the number, CANCEL or Escape
// closes it without one. The keyboard focus starts in the field.
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "jux_common/dialogs/custom_dialog.h"

class TextFieldWidget;
class TextWidget;

class IntInputDialog : public CustomDialog {
    Q_OBJECT

  public:
    IntInputDialog(const QString& label, const QString& message, QWidget* parent = nullptr,
                   const QLocale& locale = QLocale());

    // Shows the dialog modally (without blocking) and completes with the number or nothing.
    static QCoro::Task<std::optional<int>> ask(QWidget* parent, const QString& label,
                                               const QString& message);

    // The number kept now.
    int value() const { return value_; }
    // The result once closed: the number (OK) or nothing (CANCEL, Escape).
    std::optional<int> result() const { return result_; }
    TextFieldWidget* field() const { return field_; }
    DialogButton* okButton() const { return ok_; }
    DialogButton* cancelButton() const { return cancel_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TextWidget* message_;
    TextFieldWidget* field_;
    DialogButton* ok_;
    DialogButton* cancel_;
    int value_ = 0;
    std::optional<int> result_;
};

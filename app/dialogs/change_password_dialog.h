// ChangePasswordDialog: checks the current password and gives the user a new one.
//
// Three hidden fields, each checked as typed and all three on OK:
//  - current password: empty -> login_password_error; fewer than 3 characters ->
//    login_password_enter; otherwise its scrambled form (Crypto keyed by the user's e-mail,
//    encodeString) must equal the user's stored `password`, else password_incorrect;
//  - new password: empty / fewer than 3 characters as above; each change is remembered;
//  - confirmation: empty / fewer than 3 characters as above; otherwise it must equal the
//    remembered new password exactly, else password_confirm_error.
// OK with every field valid closes the dialog with a copy of the user whose `password` is the
// scrambled new password; otherwise the dialog stays. CANCEL (or Escape) closes it with nothing.
// The typed passwords never leave the dialog; only their scrambled form does.
#pragma once

#include <QCoro/QCoroTask>
#include <optional>

#include "app/models/user.h"
#include "jux_common/classes/core/crypto.h"
#include "jux_common/dialogs/custom_dialog.h"

class TextFieldWidget;

class ChangePasswordDialog : public CustomDialog {
    Q_OBJECT

  public:
    explicit ChangePasswordDialog(RecordPtr<User> user, QWidget* parent = nullptr);

    // Shows the dialog modally (without blocking) and completes with the changed user, or null
    // when cancelled.
    static QCoro::Task<RecordPtr<User>> ask(QWidget* parent, RecordPtr<User> user);

    const RecordPtr<User>& user() const { return user_; }
    // The result once closed: the changed user, or null.
    const RecordPtr<User>& result() const { return result_; }

    TextFieldWidget* oldPasswordField() const { return old_; }
    TextFieldWidget* newPasswordField() const { return new_; }
    TextFieldWidget* confirmField() const { return confirm_; }
    DialogButton* okButton() const { return ok_; }
    DialogButton* cancelButton() const { return cancel_; }

  private:
    void accepted();

    RecordPtr<User> user_;
    Crypto crypto_;
    QString newPassword_;
    RecordPtr<User> result_;
    TextFieldWidget* old_;
    TextFieldWidget* new_;
    TextFieldWidget* confirm_;
    DialogButton* ok_;
    DialogButton* cancel_;
};

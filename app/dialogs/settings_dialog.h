// SettingsDialog: the reminder settings of the current user and the way to the password change.
//
// From the top: the title "Settings" / "Ustawienia"; the days field ("Number of days", the
// user's daysBefore, digits only, with its hint, never invalid); the hour field ("Hour", the
// user's hour, digits only, with its hint; empty or outside 6-22 shows "Invalid hour"); the
// "Change password" button; the buttons OK and CANCEL.
//
// The dialog keeps an edited copy of the user: each change of the days field sets daysBefore to
// StringExtensions::toInt of the text (an emptied field gives 0), each change of the hour field
// sets hour likewise. The password button opens ChangePasswordDialog with the user the dialog was
// opened with; when it returns a user, the edited copy takes its password.
//
// OK closes with the edited user - but only while the hour is valid: an hour outside 6-22 would
// plan reminders at night (or at an hour that does not exist), so OK then leaves the dialog open
// with the message under the field. CANCEL (or Escape) closes with nothing; the edits, the new
// password included, are dropped.
#pragma once

#include <QCoro/QCoroTask>
#include <optional>

#include "app/models/user.h"
#include "jux_common/dialogs/custom_dialog.h"

class ButtonWidget;
class TextFieldWidget;

class SettingsDialog : public CustomDialog {
    Q_OBJECT

  public:
    static constexpr int kFirstHour = 6;
    static constexpr int kLastHour = 22;

    explicit SettingsDialog(RecordPtr<User> user, QWidget* parent = nullptr);

    // Shows the dialog modally (without blocking) and completes with the edited user, or null
    // when cancelled.
    static QCoro::Task<RecordPtr<User>> ask(QWidget* parent, RecordPtr<User> user);

    // The hour field's check: the message to show, or nothing for an hour from 6 to 22.
    static std::optional<QString> hourError(const QString& text);

    const RecordPtr<User>& user() const { return user_; }
    const User& editedUser() const { return edited_; }
    // The result once closed: the edited user, or null.
    const RecordPtr<User>& result() const { return result_; }

    TextFieldWidget* daysField() const { return days_; }
    TextFieldWidget* hourField() const { return hour_; }
    ButtonWidget* changePasswordButton() const { return changePassword_; }
    DialogButton* okButton() const { return ok_; }
    DialogButton* cancelButton() const { return cancel_; }

    // What the password button does.
    void changePassword();

  private:
    void accepted();

    RecordPtr<User> user_;
    User edited_;
    RecordPtr<User> result_;
    TextFieldWidget* days_;
    TextFieldWidget* hour_;
    ButtonWidget* changePassword_;
    DialogButton* ok_;
    DialogButton* cancel_;
};

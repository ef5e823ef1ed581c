/*
 * Builds the password-change form from three obscured fields, whose validators run on every check,
 * and two buttons. OK validates all three fields and, only when they pass, stores a copy of the
 * user with the scrambled new password as the result. CANCEL clears the result. The new-password
 * field records its text on each change. The confirmation validator compares against that recorded
 * text, so the confirmation is judged by whatever the new field held when it is checked. ask opens
 * the dialog, waits for finished, and reads the result before scheduling the dialog's deletion.
 */
#include "app/dialogs/change_password_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "app/translations/translations.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

constexpr int kMinimumLength = 3;

// The checks every password field shares: not empty, at least three characters.
std::optional<QString> lengthError(const QString& text, const AppLocalizations& words) {
    if (text.isEmpty()) return words.login_password_error();
    // A two-character entry such as "ab" passes the empty check and returns the entry message
    // here; "abc" passes both checks.
    if (text.size() < kMinimumLength) return words.login_password_enter();
    return std::nullopt;
}

TextFieldWidget* passwordField(const QString& label, TextFieldWidget::Validator validator,
                               std::function<void(const QString&)> onChanged = {}) {
    TextFieldWidget::Options options;
    options.label = label;
    options.obscured = true;
    options.prefixIcon = QStringLiteral("assets/icons/lock.svg");
    options.validator = std::move(validator);
    options.onChanged = std::move(onChanged);
    return new TextFieldWidget(std::move(options));
}

}  // namespace

ChangePasswordDialog::ChangePasswordDialog(RecordPtr<User> user, QWidget* parent)
    : CustomDialog(parent), user_(std::move(user)), crypto_(user_->email) {
    const AppLocalizations& words = AppLocalizations::of();
    const AppLocalizations* w = &words;
    setMinimumWidth(360);

    auto* title = new TextWidget(words.change_password_label(),
                                 TextWidget::Options{.textAlign = Qt::AlignHCenter});
    content()->addWidget(title);
    content()->addSpacing(16);

    old_ = passwordField(words.old_password(), [this, w](const QString& text) {
        if (auto error = lengthError(text, *w)) return error;
        // Only the scrambled form is compared, so the typed text is never set against the stored
        // password directly.
        if (crypto_.encodeString(text) != user_->password)
            return std::optional<QString>(w->password_incorrect());
        return std::optional<QString>();
    });
    new_ = passwordField(
        words.new_password(), [w](const QString& text) { return lengthError(text, *w); },
        [this](const QString& text) { newPassword_ = text; });
    confirm_ = passwordField(words.new_password_confirm(), [this, w](const QString& text) {
        if (auto error = lengthError(text, *w)) return error;
        if (text != newPassword_) return std::optional<QString>(w->password_confirm_error());
        return std::optional<QString>();
    });
    for (TextFieldWidget* field : {old_, new_, confirm_}) {
        content()->addWidget(field);
        content()->addSpacing(8);
    }

    QHBoxLayout* row = addButtonRow();
    ok_ = new DialogButton(QStringLiteral("OK"), ButtonType::positive, theme());
    cancel_ = new DialogButton(words.cancel(), ButtonType::negative, theme());
    row->addWidget(ok_);
    row->addWidget(cancel_);
    connect(ok_, &QAbstractButton::clicked, this, &ChangePasswordDialog::accepted);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        // Clearing the result before reject makes ask read null after a cancel.
        result_.reset();
        reject();
    });
}

void ChangePasswordDialog::accepted() {
    // Every field is checked, so that each shows its message, before the dialog decides.
    const bool oldValid = old_->validate();
    const bool newValid = new_->validate();
    const bool confirmValid = confirm_->validate();
    if (!oldValid || !newValid || !confirmValid) return;
    result_ = std::make_shared<const User>(
        user_->copyWith({.password = crypto_.encodeString(newPassword_)}));
    accept();
}

QCoro::Task<RecordPtr<User>> ChangePasswordDialog::ask(QWidget* parent, RecordPtr<User> user) {
    // Deleted after the result is read: the coroutine resumes through the dialog's signal.
    auto* dialog = new ChangePasswordDialog(std::move(user), parent);
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    // The result must be read before deleteLater; the dialog stays valid until control returns to
    // the event loop.
    RecordPtr<User> result = dialog->result();
    dialog->deleteLater();
    co_return result;
}

/*
 * Builds the settings form around an edited copy of the user. Each change of the days or hour
 * field replaces edited_ with a copy carrying the parsed number. The password button merges a
 * password from ChangePasswordDialog into that copy. OK publishes edited_ as the result only while
 * hour_ validates; the days field has no validator, so only the hour can keep the dialog open. ask
 * shows the dialog, waits for its finished signal and reads the result before scheduling deletion,
 * so a null result means CANCEL or Escape.
 */
#include "app/dialogs/settings_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "app/dialogs/change_password_dialog.h"
#include "app/translations/translations.h"
#include "jux_common/dialogs/hint_icon_dialog.h"
#include "jux_common/extensions/string_extensions.h"
#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

TextFieldWidget* numberField(const QString& label, int64_t value, const QString& hint,
                             TextFieldWidget::Validator validator,
                             std::function<void(const QString&)> onChanged) {
    TextFieldWidget::Options options;
    options.label = label;
    options.initialValue = QString::number(value);
    options.keyboard = KeyboardKind::number;
    options.inputFilters = {InputFilter::digitsOnly()};
    options.validator = std::move(validator);
    options.onChanged = std::move(onChanged);
    options.suffix = new HintIconDialog(hint);
    return new TextFieldWidget(std::move(options));
}

}  // namespace

std::optional<QString> SettingsDialog::hourError(const QString& text) {
    const int64_t hour = StringExtensions::toInt(text);
    // An empty text is refused whatever toInt returns for it. With the bounds 6 and 22, "5" and
    // "23" give hour_error, while "6" and "22" pass.
    if (text.isEmpty() || hour < kFirstHour || hour > kLastHour) {
        return AppLocalizations::of().hour_error();
    }
    return std::nullopt;
}

SettingsDialog::SettingsDialog(RecordPtr<User> user, QWidget* parent)
    : CustomDialog(parent), user_(std::move(user)), edited_(*user_) {
    const AppLocalizations& words = AppLocalizations::of();
    setMinimumWidth(360);

    content()->addWidget(
        new TextWidget(words.menu_settings(), TextWidget::Options{.textAlign = Qt::AlignHCenter}));
    content()->addSpacing(16);

    days_ = numberField(words.days_before(), user_->daysBefore, words.days_before_hint(), {},
                        [this](const QString& text) {
                            edited_ =
                                edited_.copyWith({.daysBefore = StringExtensions::toInt(text)});
                        });
    content()->addWidget(days_);
    content()->addSpacing(8);
    hour_ = numberField(words.hour(), user_->hour, words.hour_hint(), &SettingsDialog::hourError,
                        [this](const QString& text) {
                            edited_ = edited_.copyWith({.hour = StringExtensions::toInt(text)});
                        });
    content()->addWidget(hour_);
    content()->addSpacing(16);

    changePassword_ = new ButtonWidget(words.change_password_label(), ButtonType::negative,
                                       [this] { changePassword(); });
    content()->addWidget(changePassword_);
    content()->addSpacing(8);

    QHBoxLayout* row = addButtonRow();
    ok_ = new DialogButton(QStringLiteral("OK"), ButtonType::positive, theme());
    cancel_ = new DialogButton(words.cancel(), ButtonType::negative, theme());
    row->addWidget(ok_);
    row->addWidget(cancel_);
    connect(ok_, &QAbstractButton::clicked, this, &SettingsDialog::accepted);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        result_.reset();
        reject();
    });
}

void SettingsDialog::accepted() {
    // Only the hour is checked. When it fails, the field shows its message and the dialog stays
    // open with edited_ kept.
    if (!hour_->validate()) return;
    result_ = std::make_shared<const User>(edited_);
    accept();
}

void SettingsDialog::changePassword() {
    // The password dialog completes later, so the callback holds a guarded pointer. It does
    // nothing if the settings dialog is gone by then, or if the change was cancelled and the user
    // is null.
    QPointer<SettingsDialog> self(this);
    QCoro::connect(ChangePasswordDialog::ask(this, user_), this, [self](RecordPtr<User> changed) {
        if (!self || !changed) return;
        // Only the password is taken. The returned user was copied from user_, so taking it whole
        // would undo the days and hour already typed into edited_.
        self->edited_ = self->edited_.copyWith({.password = changed->password});
    });
}

QCoro::Task<RecordPtr<User>> SettingsDialog::ask(QWidget* parent, RecordPtr<User> user) {
    // Deleted after the result is read: the coroutine resumes through the dialog's signal.
    auto* dialog = new SettingsDialog(std::move(user), parent);
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    RecordPtr<User> result = dialog->result();
    dialog->deleteLater();
    co_return result;
}

// The settings dialog and the change-password dialog as a user drives them: typed fields, their
// checks and messages, OK and CANCEL, the password change from the settings; pictures of both
// dialogs in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "app/dialogs/change_password_dialog.h"
#include "app/dialogs/settings_dialog.h"
#include "app/translations/translations.h"
#include "jux_common/classes/core/crypto.h"
#include "jux_common/dialogs/hint_icon_dialog.h"
#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"

namespace {

const QString kEmail = QStringLiteral("ala@example.com");
const QString kPassword = QStringLiteral("tajne");

RecordPtr<User> ala() {
    return std::make_shared<const User>(User{.id = 7,
                                             .name = "Ala",
                                             .email = kEmail,
                                             .password = Crypto(kEmail).encodeString(kPassword),
                                             .locationID = 4,
                                             .daysBefore = 2,
                                             .hour = 18});
}

// Replaces the field's text as a user does: select everything, then type (nothing clears it).
void type(TextFieldWidget* field, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(field->editor());
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, text);
}

class DialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English)); }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English)); }

    static void savePicture(QWidget* dialog, const QString& name, const QString& language) {
        dialog->setAttribute(Qt::WA_DontShowOnScreen);
        dialog->show();
        QApplication::processEvents();
        dialog->adjustSize();
        // As the dialog looks when it opens: no typed text left selected.
        for (QLineEdit* line : dialog->findChildren<QLineEdit*>()) line->deselect();
        const QImage picture = dialog->grab().toImage();
        QImage image(picture.size() + QSize(48, 48), QImage::Format_ARGB32);
        image.fill(QColor(0x20, 0x20, 0x20));
        QPainter painter(&image);
        painter.drawImage(24, 24, picture);
        painter.end();
        const QString folder = QStringLiteral(VARN_TEST_BINARY_DIR "/screens");
        QDir().mkpath(folder);
        ASSERT_TRUE(image.save(folder + "/" + name + "-" + language + ".png"));
    }
};

TEST_F(DialogsTest, SettingsStartWithTheUsersValuesAndHints) {
    SettingsDialog dialog(ala());
    EXPECT_EQ(dialog.daysField()->text(), "2");
    EXPECT_EQ(dialog.hourField()->text(), "18");
    EXPECT_EQ(dialog.changePasswordButton()->text(), "Change password");
    EXPECT_EQ(dialog.changePasswordButton()->type(), ButtonType::negative);
    const QList<HintIconDialog*> hints = dialog.findChildren<HintIconDialog*>();
    ASSERT_EQ(hints.size(), 2);
    QStringList texts;
    for (HintIconDialog* hint : hints) texts << hint->hint();
    EXPECT_TRUE(texts.contains(AppLocalizations::of().days_before_hint()));
    EXPECT_TRUE(texts.contains(AppLocalizations::of().hour_hint()));
}

TEST_F(DialogsTest, HourIsCheckedAsTyped) {
    struct Case {
        const char* typed;
        bool valid;
        int64_t hour;
    };
    const Case cases[] = {{"", false, 0},    {"5", false, 5}, {"6", true, 6},   {"22", true, 22},
                          {"23", false, 23}, {"0", false, 0}, {"12", true, 12}, {"x1y5", true, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsDialog dialog(ala());
        type(dialog.hourField(), c.typed);
        EXPECT_EQ(dialog.hourField()->errorText(), c.valid ? "" : "Invalid hour");
        EXPECT_EQ(dialog.editedUser().hour, c.hour);
    }
}

TEST_F(DialogsTest, DaysFieldTakesDigitsOnlyAndAnEmptyFieldIsZero) {
    struct Case {
        const char* typed;
        const char* shown;
        int64_t days;
    };
    const Case cases[] = {{"3", "3", 3}, {"", "", 0}, {"1-4", "14", 14}, {"007", "007", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsDialog dialog(ala());
        type(dialog.daysField(), c.typed);
        EXPECT_EQ(dialog.daysField()->text(), c.shown);
        EXPECT_EQ(dialog.editedUser().daysBefore, c.days);
        EXPECT_EQ(dialog.daysField()->errorText(), "") << "the days are never invalid";
    }
}

TEST_F(DialogsTest, OkGivesTheEditedUserAndCancelNothing) {
    SettingsDialog ok(ala());
    type(ok.daysField(), "0");
    type(ok.hourField(), "7");
    ok.okButton()->click();
    ASSERT_NE(ok.result(), nullptr);
    EXPECT_EQ(ok.result()->daysBefore, 0);
    EXPECT_EQ(ok.result()->hour, 7);
    EXPECT_EQ(ok.result()->id, 7);
    EXPECT_EQ(ok.result()->password, ala()->password);
    EXPECT_EQ(ok.QDialog::result(), QDialog::Accepted);

    SettingsDialog cancel(ala());
    type(cancel.hourField(), "9");
    cancel.cancelButton()->click();
    EXPECT_EQ(cancel.result(), nullptr);
    EXPECT_EQ(cancel.QDialog::result(), QDialog::Rejected);
}

TEST_F(DialogsTest, OkIsRefusedWhileTheHourIsInvalid) {
    SettingsDialog dialog(ala());
    dialog.open();
    type(dialog.hourField(), "23");
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), nullptr);
    type(dialog.hourField(), "21");
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.result(), nullptr);
    EXPECT_EQ(dialog.result()->hour, 21);
}

TEST_F(DialogsTest, PasswordFieldsAreCheckedAsTyped) {
    const auto& words = AppLocalizations::of();
    struct Case {
        const char* name;
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        QString oldError, newError, confirmError;
    };
    const Case cases[] = {
        {"all empty", "", "", "", words.login_password_error(), words.login_password_error(),
         words.login_password_error()},
        {"too short", "ta", "ab", "ab", words.login_password_enter(), words.login_password_enter(),
         words.login_password_enter()},
        {"wrong current password", "tajny", "nowe1", "nowe1", words.password_incorrect(), "", ""},
        {"confirmation differs in one character", "tajne", "nowe1", "nowe2", "", "",
         words.password_confirm_error()},
        {"confirmation differs in case", "tajne", "Nowe1", "nowe1", "", "",
         words.password_confirm_error()},
        {"all valid", "tajne", "nowe1", "nowe1", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangePasswordDialog dialog(ala());
        type(dialog.oldPasswordField(), "x");  // a first change, so that clearing is a change too
        type(dialog.oldPasswordField(), c.oldPassword);
        type(dialog.newPasswordField(), "x");
        type(dialog.newPasswordField(), c.newPassword);
        type(dialog.confirmField(), "x");
        type(dialog.confirmField(), c.confirmation);
        EXPECT_EQ(dialog.oldPasswordField()->errorText(), c.oldError);
        EXPECT_EQ(dialog.newPasswordField()->errorText(), c.newError);
        EXPECT_EQ(dialog.confirmField()->errorText(), c.confirmError);
        EXPECT_TRUE(dialog.oldPasswordField()->isObscured());
        EXPECT_TRUE(dialog.confirmField()->isObscured());
    }
}

TEST_F(DialogsTest, PasswordOkChecksEveryFieldAndGivesTheScrambledPassword) {
    ChangePasswordDialog refused(ala());
    refused.open();
    refused.okButton()->click();
    EXPECT_TRUE(refused.isVisible()) << "nothing typed: refused";
    EXPECT_EQ(refused.result(), nullptr);
    EXPECT_EQ(refused.oldPasswordField()->errorText(), "The field cannot be empty.");
    EXPECT_EQ(refused.confirmField()->errorText(), "The field cannot be empty.");

    ChangePasswordDialog accepted(ala());
    accepted.open();
    type(accepted.oldPasswordField(), kPassword);
    type(accepted.newPasswordField(), "Nowe-Haslo");
    type(accepted.confirmField(), "Nowe-Haslo");
    accepted.okButton()->click();
    EXPECT_FALSE(accepted.isVisible());
    ASSERT_NE(accepted.result(), nullptr);
    EXPECT_EQ(accepted.result()->password, Crypto(kEmail).encodeString("Nowe-Haslo"));
    EXPECT_NE(accepted.result()->password, "Nowe-Haslo") << "never in clear";
    EXPECT_EQ(accepted.result()->hour, 18);

    ChangePasswordDialog cancelled(ala());
    type(cancelled.oldPasswordField(), kPassword);
    cancelled.cancelButton()->click();
    EXPECT_EQ(cancelled.result(), nullptr);
}

TEST_F(DialogsTest, PasswordChangedInTheSettingsIsKeptOnlyByOk) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "CANCEL");
        SettingsDialog settings(ala());
        settings.open();
        settings.changePasswordButton()->click();
        QApplication::processEvents();
        auto* password = settings.findChild<ChangePasswordDialog*>();
        ASSERT_NE(password, nullptr);
        type(password->oldPasswordField(), kPassword);
        type(password->newPasswordField(), "zmienione");
        type(password->confirmField(), "zmienione");
        password->okButton()->click();
        QApplication::processEvents();  // the settings take the result from the event loop
        EXPECT_EQ(settings.editedUser().password, Crypto(kEmail).encodeString("zmienione"));
        if (confirm) {
            settings.okButton()->click();
            ASSERT_NE(settings.result(), nullptr);
            EXPECT_EQ(settings.result()->password, Crypto(kEmail).encodeString("zmienione"));
        } else {
            settings.cancelButton()->click();
            EXPECT_EQ(settings.result(), nullptr) << "nothing is saved: the old password stays";
        }
    }
}

TEST_F(DialogsTest, CancelledPasswordChangeLeavesTheSettingsAsTheyWere) {
    SettingsDialog settings(ala());
    settings.open();
    settings.changePasswordButton()->click();
    QApplication::processEvents();
    auto* password = settings.findChild<ChangePasswordDialog*>();
    ASSERT_NE(password, nullptr);
    password->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(settings.editedUser().password, ala()->password);
}

TEST_F(DialogsTest, PicturesOfBothDialogsInBothLanguages) {
    for (QLocale::Language language : {QLocale::English, QLocale::Polish}) {
        QLocale::setDefault(QLocale(language));
        const QString code = language == QLocale::Polish ? "pl" : "en";
        SettingsDialog settings(ala());
        savePicture(&settings, "settings_dialog", code);
        type(settings.hourField(), "5");
        savePicture(&settings, "settings_dialog_invalid_hour", code);

        ChangePasswordDialog password(ala());
        type(password.oldPasswordField(), "tajny");
        type(password.newPasswordField(), "nowe1");
        type(password.confirmField(), "nowe2");
        savePicture(&password, "change_password_dialog", code);
    }
}

}  // namespace

#include "app/screens/mains/login_screen/login_field_checks.h"

#include <QRegularExpression>

#include "app/translations/translations.h"

namespace LoginFieldChecks {

bool isEmailAddress(const QString& text) {
    // White space in the local part is any Unicode white space, not only ASCII.
    static const QRegularExpression form(
        QStringLiteral(R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@)"
                       R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|)"
                       R"(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // "$" would also match before a final line break; the form must end the text.
    if (text.endsWith(QLatin1Char('\n'))) return false;
    return form.match(text).hasMatch();
}

std::optional<QString> checkName(const QString& text, const AppLocalizations& words) {
    if (text.isEmpty()) return words.registration_user_name_error();
    if (text.size() < 3) return words.registration_user_name_enter();
    return std::nullopt;
}

std::optional<QString> checkEmail(const QString& text, const AppLocalizations& words) {
    if (text.isEmpty()) return words.login_email_error();
    if (!isEmailAddress(text)) return words.login_email_enter();
    return std::nullopt;
}

std::optional<QString> checkPassword(const QString& text, const AppLocalizations& words) {
    if (text.isEmpty()) return words.login_password_error();
    if (text.size() < 3) return words.login_password_enter();
    return std::nullopt;
}

}  // namespace LoginFieldChecks

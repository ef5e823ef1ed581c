// The checks of the login and registration fields. Each gives nothing for an acceptable text and
// otherwise the message shown under the field, in the edition of the catalogue given. Lengths
// count the characters as typed; nothing is trimmed.
#pragma once

#include <QString>
#include <optional>

class AppLocalizations;

namespace LoginFieldChecks {

// The e-mail form: a local part, "@", a domain, the whole text.
//  - local part: runs separated by single full stops, each of one or more characters other than
//    < > ( ) [ ] \ . , ; : white space @ "; or a double-quoted text of one or more characters
//    other than a line break;
//  - domain: four groups of 1-3 digits separated by full stops in square brackets; or labels of
//    A-Z, a-z, 0-9 and "-", each followed by a full stop, then a last label of two or more
//    letters A-Z, a-z.
bool isEmailAddress(const QString& text);

// Empty: `registration_user_name_error`; fewer than 3 characters: `registration_user_name_enter`.
std::optional<QString> checkName(const QString& text, const AppLocalizations& words);
// Empty: `login_email_error`; not of the e-mail form: `login_email_enter`.
std::optional<QString> checkEmail(const QString& text, const AppLocalizations& words);
// Empty: `login_password_error`; fewer than 3 characters: `login_password_enter`.
std::optional<QString> checkPassword(const QString& text, const AppLocalizations& words);

}  // namespace LoginFieldChecks

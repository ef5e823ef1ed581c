/*
 * Filters a string through one regular expression: allow mode joins the non-empty matches, and
 * deny mode joins the text between them.
 */
#include "jux_common/widgets/text_field_widget/input_filter.h"

InputFilter InputFilter::allow(const QRegularExpression& pattern) {
    return {pattern, true};
}

InputFilter InputFilter::deny(const QRegularExpression& pattern) {
    return {pattern, false};
}

InputFilter InputFilter::digitsOnly() {
    return allow(QRegularExpression(QStringLiteral("[0-9]")));
}

QString InputFilter::apply(const QString& text) const {
    QString result;
    qsizetype position = 0;
    auto matches = pattern_.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Empty matches are skipped and leave position unchanged, so deny mode still copies the
        // text around them.
        if (match.capturedLength() == 0) continue;
        if (allow_) {
            result += match.captured();
        } else {
            result += text.mid(position, match.capturedStart() - position);
        }
        position = match.capturedEnd();
    }
    // Deny mode keeps the tail after the last match, so deny [0-9] on "a1b2c" gives "abc".
    if (!allow_) result += text.mid(position);
    return result;
}

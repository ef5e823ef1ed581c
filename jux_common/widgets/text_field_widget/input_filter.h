// InputFilter: which characters a text field lets through. A filter either allows only the
// characters that match its pattern or denies those that do; text typed or pasted is filtered
// before the field takes it.
#pragma once

#include <QRegularExpression>
#include <QString>

class InputFilter {
  public:
    // Only the characters matching `pattern` (one character per match) get through.
    static InputFilter allow(const QRegularExpression& pattern);
    // Every character matching `pattern` is dropped.
    static InputFilter deny(const QRegularExpression& pattern);
    // Only the digits "0" to "9".
    static InputFilter digitsOnly();

    QString apply(const QString& text) const;

  private:
    InputFilter(QRegularExpression pattern, bool allow)
        : pattern_(std::move(pattern)), allow_(allow) {}

    QRegularExpression pattern_;
    bool allow_;
};

// RepositoryError: the error that the data layer raises. It carries one text, `message`, meant
// for the user as it stands; what() gives the same text in UTF-8.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class RepositoryError : public std::exception {
  public:
    explicit RepositoryError(QString message)
        : message(std::move(message)), utf8_(this->message.toUtf8()) {}

    const char* what() const noexcept override { return utf8_.constData(); }

    const QString message;

  private:
    QByteArray utf8_;
};

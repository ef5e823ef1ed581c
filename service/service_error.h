// The two kinds of failure that end a service call.
//
// ServiceError: the call itself is wrong (a malformed envelope, a payload that is not the
// expected form, an e-mail already registered, a record that does not exist). Its message is
// meant for the person at the client and goes back in the reply's "Message"; nothing has been
// stored.
//
// StorageError: the database failed. Its text may name tables and driver details, so it goes
// to the service's log only; the client gets a fixed message.
#pragma once

#include <QString>
#include <stdexcept>

class ServiceError : public std::runtime_error {
  public:
    explicit ServiceError(const QString& message)
        : std::runtime_error(message.toStdString()), message(message) {}
    const QString message;
};

class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the cipher commands (encode, decode, scramble) share: their one option and their input.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace varnctl {

// The value of the only option `name` ("--token" or "--key") in `args`, written as
// "--name VALUE" or "--name=VALUE"; nullopt (with a message on standard error) when it is
// missing, empty, given twice or when anything else is in `args`.
std::optional<QString> soleOption(const QStringList& args, const QString& name,
                                  const QString& usage);

// Standard input as UTF-8 text with one final line break ("\n" or "\r\n") left out, the one that
// `echo` and a terminal add; nullopt (with a message) when it is not valid UTF-8.
std::optional<QString> readInputText();

}  // namespace varnctl

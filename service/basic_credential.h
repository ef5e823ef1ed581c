// BasicCredential: the one HTTP Basic credential that every call to the service must carry.
//
// The protocol has no per-user identity on the HTTP level: every client of a build carries the
// same user name and password, so this check only keeps out callers that are not a client of
// this build. The comparison is of SHA-256 digests in constant time, so neither the length nor
// the content of the expected credential leaks through timing. The credential is never logged.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

class BasicCredential {
  public:
    BasicCredential(const QString& user, const QString& password);

    // True when `authorization` (the value of the request's Authorization header) is
    // "Basic <base64 of user:password>" for this credential; the scheme name is matched without
    // regard to case, as HTTP demands. Anything else, including a missing header, is false.
    bool matches(std::string_view authorization) const;

  private:
    QByteArray expectedDigest_;
};

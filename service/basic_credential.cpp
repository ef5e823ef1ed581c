/*
 * Checks an HTTP Authorization header against one credential, keeping only the SHA-256 digest of
 * "user:password" and comparing digests rather than the raw text.
 */
#include "service/basic_credential.h"

#include <openssl/crypto.h>

#include <QCryptographicHash>

namespace {
QByteArray digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
}  // namespace

BasicCredential::BasicCredential(const QString& user, const QString& password)
    : expectedDigest_(digest((user + u':' + password).toUtf8())) {}

bool BasicCredential::matches(std::string_view authorization) const {
    constexpr std::string_view kScheme = "basic ";
    // A header no longer than "basic " carries no credential, and this guard also keeps the
    // six-byte scheme read below inside the view.
    if (authorization.size() <= kScheme.size()) return false;
    const QByteArray scheme =
        QByteArray(authorization.data(), static_cast<qsizetype>(kScheme.size())).toLower();
    if (scheme != QByteArray(kScheme.data(), static_cast<qsizetype>(kScheme.size()))) return false;
    const QByteArray encoded =
        QByteArray(authorization.data() + kScheme.size(),
                   static_cast<qsizetype>(authorization.size() - kScheme.size()))
            .trimmed();
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // A failed decode still hashes an empty array, so the digest comparison runs either way; the
    // result needs both a clean decode and equal digests.
    const QByteArray actual = digest(decoded ? decoded.decoded : QByteArray());
    const bool equal =
        CRYPTO_memcmp(actual.constData(), expectedDigest_.constData(), actual.size()) == 0;
    return decoded && equal;
}

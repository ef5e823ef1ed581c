/*
 * Hashes and checks account passwords with salted PBKDF2-HMAC-SHA256 from OpenSSL. hash draws a
 * random salt, runs derive with the object's count and writes the four-field text; verify splits
 * such a text, takes count and salt from it and recomputes. spendVerifyTime runs derive with the
 * object's own count and discards the result.
 */
#include "service/password_hasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QList>
#include <stdexcept>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Counts above this in a stored text are refused rather than computed: a damaged or hostile
// row must not be able to stall a request thread for minutes.
constexpr long kMaxIterations = 10'000'000;

// Returns exactly 32 bytes or throws runtime_error, never a partial result.
QByteArray derive(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

}  // namespace

PasswordHasher::PasswordHasher(int iterations) : iterations_(iterations) {
    if (iterations < 1) throw std::invalid_argument("PasswordHasher: iterations must be >= 1");
}

std::string PasswordHasher::hash(const QString& secret) const {
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    // With 600000 iterations the text reads "pbkdf2-sha256$600000$", then 24 base64 characters of
    // salt, "$" and 44 of hash; base64 has no '$', so verify's split yields four parts.
    const QByteArray digest = derive(secret.toUtf8(), salt, iterations_);
    return std::string(kScheme) + '$' + std::to_string(iterations_) + '$' +
           salt.toBase64().toStdString() + '$' + digest.toBase64().toStdString();
}

bool PasswordHasher::verify(const QString& secret, const std::string& stored) const {
    const QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const long iterations = parts[1].toLong(&ok);
    // The upper bound also keeps the later cast to int in range.
    if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2], QByteArray::AbortOnBase64DecodingErrors);
    const auto expected =
        QByteArray::fromBase64Encoding(parts[3], QByteArray::AbortOnBase64DecodingErrors);
    // The hash must decode to exactly 32 bytes for the fixed-length comparison; the salt may have
    // any length.
    if (!salt || !expected || expected.decoded.size() != kHashBytes) return false;
    const QByteArray actual = derive(secret.toUtf8(), salt.decoded, static_cast<int>(iterations));
    return CRYPTO_memcmp(actual.constData(), expected.decoded.constData(), kHashBytes) == 0;
}

void PasswordHasher::spendVerifyTime(const QString& secret) const {
    // The salt is fixed because the result is discarded; only the time derive takes matters.
    static const QByteArray kSalt(kSaltBytes, '\x5a');
    (void)derive(secret.toUtf8(), kSalt, iterations_);
}

// PasswordHasher: how the service keeps account passwords.
//
// The client never sends a typed password: it sends the scrambled form of Crypto.encodeString
// keyed by the e-mail. That form is a password-equivalent (whoever holds it can log in), so the
// service treats it like a password and stores only a salted PBKDF2-HMAC-SHA256 hash of it
// (OpenSSL), never the form itself.
//
// A stored hash is one ASCII text: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>",
// with a fresh 16-byte salt from the system's random source and a 32-byte hash. The iteration
// count travels in the text, so hashes made with other counts (older ones, or cheap test ones)
// still verify.
//
// Objects are immutable and may be used from several threads at once.
#pragma once

#include <QString>
#include <string>

class PasswordHasher {
  public:
    // The production strength. Tests pass a small count to stay fast; nothing else should.
    static constexpr int kDefaultIterations = 600000;

    explicit PasswordHasher(int iterations = kDefaultIterations);

    int iterations() const { return iterations_; }

    // A new stored hash of `secret` (its UTF-8 bytes), with a fresh salt.
    std::string hash(const QString& secret) const;

    // True when `secret` hashes to `stored`. The hashes are compared in constant time; a stored
    // text that is empty or not in the form above never matches.
    bool verify(const QString& secret, const std::string& stored) const;

    // Does the work of one verify and throws the result away, so that a login for an e-mail
    // that has no account takes as long as one whose password is wrong.
    void spendVerifyTime(const QString& secret) const;

  private:
    int iterations_;
};

// Crypto: the keyed scrambler of service payloads and of passwords.
//
// A payload is compressed into one gzip member, written as base64 and then passed through three
// rounds of a keyed substitution over the cipher alphabet A (the 64 base64 characters and "=",
// in the order that the client and the service share). The key of a message is the token that
// travels in clear beside it, so the scrambling hides nothing from someone who knows the scheme;
// it only has to match the service byte for byte.
//
// The key table is built once, in the constructor:
//  1. s = base64 of the UTF-8 bytes of the key; while s is shorter than 65 characters,
//     s = s followed by the base64 of the UTF-8 bytes of s.
//  2. sum = 0; three passes, each starting with R = the whole of A: for j = 0..64,
//     sum += the code unit of s at j; take the character of R at (sum mod |R|) into the table
//     and remove it from R. sum runs on across the passes.
// The table has 195 characters: three rows of 65, each row an ordering of A.
//
// A scrambling round maps the character at position i through row (i mod 3): the character of
// A at index k becomes the character of the row at index k. An unscrambling round does the
// opposite and ends at the first character that is not in A; its result is then the text
// decoded so far.
//
// Objects are immutable after construction and cheap to use from one thread; a message gets
// its own object, so they are not shared.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

class Crypto {
  public:
    static constexpr int kAlphabetLength = 65;
    static constexpr int kRounds = 3;
    static constexpr int kRows = 3;
    static constexpr int kTableLength = kAlphabetLength * kRows;

    // Builds the key table from `key` over the alphabet of this build
    // (varn::build::kCipherAlphabet). An empty key throws std::invalid_argument whose what() is
    // "Invalid Crypto configuration!".
    explicit Crypto(const QString& key);

    // The same over an explicit alphabet, which must be the 64 base64 characters and "=" in some
    // order; anything else throws the same error as an empty key.
    Crypto(const QString& key, QStringView alphabet);

    const QString& key() const { return key_; }
    int rounds() const { return kRounds; }
    // The 195 characters of the key table, row after row.
    QString keyTable() const;

    // The empty text gives the empty text. Otherwise: UTF-8, one gzip member (modification time
    // from Clock), base64 with padding, three scrambling rounds.
    QString encodeText(const QString& text) const;

    // The inverse of encodeText. The empty text gives the empty text; so does every failure
    // (damaged base64, a gzip member that does not start with 1F 8B 08 or does not inflate to
    // its end, bytes that are not well-formed UTF-8). The gzip trailer is not checked.
    QString decodeText(const QString& text) const;

    // One-way scrambling of a short text (passwords): base64 of the UTF-8 bytes, then three
    // scrambling rounds, unless the base64 form has 1000 characters or more, in which case it is
    // returned as it is. The empty text gives the empty text.
    QString encodeString(const QString& text) const;

    // The rounds on their own, for texts made of characters of A (a character outside A makes
    // the result of scramble unspecified; unscramble stops at it as described above).
    QByteArray scramble(QByteArray base64) const;
    QByteArray unscramble(QStringView text) const;

    // The gzip member as encodeText writes it, and the lenient reader that decodeText uses
    // (nullopt on failure). Exposed for tests and for the companion service.
    static QByteArray gzip(const QByteArray& bytes);
    static std::optional<QByteArray> gunzip(const QByteArray& member);

  private:
    static constexpr uint8_t kAbsent = 0xFF;
    static constexpr uint8_t kPad = 64;

    // The unscrambling rounds and strict base64 decoding in one go: nullopt when the text
    // unscrambled so far is not base64 with padding.
    std::optional<QByteArray> unscrambleBase64(QStringView text) const;

    void buildTables(QStringView alphabet);

    QString key_;
    std::array<char, kTableLength> table_{};
    // forward_[row][c]: the character that `c` becomes after all three rounds at a position of
    // that row (each round at position i uses the same row, i mod 3, so the rounds compose).
    std::array<std::array<char, 256>, kRows> forward_{};
    // inverse_[row][c]: the character that `c` becomes after undoing all three rounds, or
    // kAbsent when `c` is not a character of A.
    std::array<std::array<uint8_t, 256>, kRows> inverse_{};
    // sextet_[row][c]: the base64 value (0..63) of inverse_[row][c], kPad for "=", or kAbsent.
    std::array<std::array<uint8_t, 256>, kRows> sextet_{};
};

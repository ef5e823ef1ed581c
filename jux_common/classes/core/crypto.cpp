/*
 * Turns text into a gzip member, then base64, then a key-dependent letter substitution, and
 * reverses that chain. The constructor checks a 65-character alphabet and derives from it and the
 * key the rows of table_. From each row it precomputes a forward map, an inverse and each
 * inverse's base64 value, so scrambling and unscrambling are one lookup per character, with the
 * row chosen by position. encodeText chains gzip, base64 and scramble; decodeText chains
 * unscrambleBase64, gunzip and strict UTF-8 decoding, and gives an empty string on any failure.
 */
#include "jux_common/classes/core/crypto.h"

#include <zlib.h>

#include <varn/build_settings.h>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "jux_common/classes/core/clock.h"

namespace {

// Every configuration error (an empty key or a bad alphabet) throws invalid_argument with this one
// message.
constexpr const char* kInvalidConfiguration = "Invalid Crypto configuration!";
// The 64 base64 digits plus "="; an alphabet must use each of these exactly once.
constexpr std::string_view kBase64Characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

constexpr int kGzipHeaderLength = 10;
constexpr int kGzipTrailerLength = 8;
constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;
// zlib counts in uInt; larger buffers are fed in slices of this size.
constexpr size_t kZlibSlice = size_t{1} << 30;

// Least significant byte first, as gzip's time, CRC and length fields are stored.
void putLittleEndian32(char* target, uint32_t value) {
    for (int i = 0; i < 4; ++i) target[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Folds from the highest byte down, so bytes 01 02 00 00 give 0x0201.
uint32_t getLittleEndian32(const char* source) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(source[i]);
    return value;
}

// A digit's position here is its 6-bit value, which fills sextet_.
constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

Crypto::Crypto(const QString& key)
    : Crypto(key, QString::fromLatin1(varn::build::kCipherAlphabet)) {}

// key_ is set before buildTables runs, because the derivation of the key table reads it.
Crypto::Crypto(const QString& key, QStringView alphabet) : key_(key) {
    if (key.isEmpty()) throw std::invalid_argument(kInvalidConfiguration);
    buildTables(alphabet);
}

void Crypto::buildTables(QStringView alphabet) {
    // The alphabet must be an ordering of the base64 characters and "=".
    if (alphabet.size() != kAlphabetLength) throw std::invalid_argument(kInvalidConfiguration);
    std::array<char, kAlphabetLength> letters{};
    // indexOf records which characters were already taken, so a repeated one is caught.
    std::array<int, 256> indexOf;
    indexOf.fill(-1);
    for (int k = 0; k < kAlphabetLength; ++k) {
        const char16_t unit = alphabet[k].unicode();
        // Rejects non-ASCII, anything outside base64 plus "=", and repeats; 65 distinct members
        // drawn from that 65-character set make the alphabet a permutation of it.
        if (unit >= 128 ||
            kBase64Characters.find(static_cast<char>(unit)) == std::string_view::npos ||
            indexOf[unit] != -1)
            throw std::invalid_argument(kInvalidConfiguration);
        letters[k] = static_cast<char>(unit);
        indexOf[unit] = k;
    }

    // s: base64 of the key, extended by base64 of itself until it has at least 65 characters.
    // It is ASCII, so its UTF-8 bytes and its UTF-16 code units are the same numbers.
    QByteArray s = key_.toUtf8().toBase64();
    while (s.size() < kAlphabetLength) s += s.toBase64();

    // sum is never reset, so each row depends on the rows before it. Each pass starts from a full
    // copy of the alphabet: character j of s is added to sum, and sum modulo the remaining count
    // picks the letter that is taken out. Each row is therefore a permutation of the alphabet.
    // Example: with 65 letters left and sum 70, index 5 is taken, leaving 64.
    uint64_t sum = 0;
    int t = 0;
    for (int pass = 0; pass < kRows; ++pass) {
        std::string remaining(letters.begin(), letters.end());
        for (int j = 0; j < kAlphabetLength; ++j) {
            sum += static_cast<uint8_t>(s[j]);
            const size_t c = sum % remaining.size();
            table_[t++] = remaining[c];
            remaining.erase(c, 1);
        }
    }

    // One round at a position of row r maps letter k of A to letter k of row r. The rounds all
    // use the same row at a given position, so three rounds are one composed map per row.
    for (int row = 0; row < kRows; ++row) {
        // once maps alphabet letter k to the row's letter k and leaves every other byte as it is;
        // onceBack inverts only the row's letters and is kAbsent elsewhere.
        std::array<char, 256> once;
        std::array<uint8_t, 256> onceBack;
        onceBack.fill(kAbsent);
        for (int c = 0; c < 256; ++c) once[c] = static_cast<char>(c);  // outside A: unspecified
        for (int k = 0; k < kAlphabetLength; ++k) {
            const char to = table_[row * kAlphabetLength + k];
            once[static_cast<uint8_t>(letters[k])] = to;
            onceBack[static_cast<uint8_t>(to)] = static_cast<uint8_t>(letters[k]);
        }
        // Applies the one-round map kRounds times to every byte. back follows the inverse until it
        // reaches a byte with no inverse, after which that byte counts as absent. Because a row's
        // letters are the alphabet's letters, an alphabet letter stays inside the alphabet through
        // every round.
        for (int c = 0; c < 256; ++c) {
            uint8_t forward = static_cast<uint8_t>(c);
            uint8_t back = static_cast<uint8_t>(c);
            bool present = true;
            for (int round = 0; round < kRounds; ++round) {
                forward = static_cast<uint8_t>(once[forward]);
                if (present) {
                    back = onceBack[back];
                    present = back != kAbsent;
                }
            }
            forward_[row][c] = static_cast<char>(forward);
            // inverse_ is kAbsent for bytes outside the alphabet, which is how unscramble finds
            // where scrambled text ends.
            inverse_[row][c] = present ? back : kAbsent;
            // sextet_ merges the inverse with its base64 value: kAbsent outside the alphabet, kPad
            // for "=", otherwise the digit's value from 0 to 63.
            if (!present)
                sextet_[row][c] = kAbsent;
            else if (back == '=')
                sextet_[row][c] = kPad;
            else
                sextet_[row][c] = static_cast<uint8_t>(kBase64Digits.find(static_cast<char>(back)));
        }
    }
}

// The key-derived rows concatenated, read as Latin-1 text of kTableLength characters.
QString Crypto::keyTable() const {
    return QString::fromLatin1(table_.data(), kTableLength);
}

// Takes its argument by value and substitutes in place, with byte i going through row i mod 3. The
// main loop handles whole triples with the rows fixed. The tail loop restarts at row 0, which is
// correct because the triples end at a multiple of three.
QByteArray Crypto::scramble(QByteArray base64) const {
    char* data = base64.data();
    const qsizetype size = base64.size();
    const auto& row0 = forward_[0];
    const auto& row1 = forward_[1];
    const auto& row2 = forward_[2];
    qsizetype i = 0;
    for (; i + 3 <= size; i += 3) {
        data[i] = row0[static_cast<uint8_t>(data[i])];
        data[i + 1] = row1[static_cast<uint8_t>(data[i + 1])];
        data[i + 2] = row2[static_cast<uint8_t>(data[i + 2])];
    }
    for (int row = 0; i < size; ++i, ++row) data[i] = forward_[row][static_cast<uint8_t>(data[i])];
    return base64;
}

// Stops at the first character that has no inverse in its row, including any code unit above 255,
// and keeps only the part before it. Text after the scrambled part is therefore dropped, and an
// empty result means the very first character failed.
QByteArray Crypto::unscramble(QStringView text) const {
    QByteArray result(text.size(), Qt::Uninitialized);
    char* out = result.data();
    const QChar* in = text.data();
    const qsizetype size = text.size();
    qsizetype i = 0;
    int row = 0;
    for (; i < size; ++i) {
        const char16_t unit = in[i].unicode();
        const uint8_t plain = unit < 256 ? inverse_[row][unit] : kAbsent;
        if (plain == kAbsent) break;  // not a character of A: the first round ends here
        out[i] = static_cast<char>(plain);
        if (++row == kRows) row = 0;
    }
    result.truncate(i);
    return result;
}

std::optional<QByteArray> Crypto::unscrambleBase64(QStringView text) const {
    // First the base64 value of every character up to the first one outside A (where the first
    // round ends), then strict decoding: whole groups of four, "=" only as the padding of the
    // last group. (Qt's own decoder also takes texts without padding, which a cut-off text would
    // pass for, and is several times slower.)
    const qsizetype size = text.size();
    QByteArray values(size, Qt::Uninitialized);
    uint8_t* value = reinterpret_cast<uint8_t*>(values.data());
    const QChar* in = text.data();
    qsizetype length = 0;
    int row = 0;
    for (; length < size; ++length) {
        const char16_t unit = in[length].unicode();
        const uint8_t v = unit < 256 ? sextet_[row][unit] : kAbsent;
        if (v == kAbsent) break;
        value[length] = v;
        if (++row == kRows) row = 0;
    }
    // A count of characters that is not a multiple of four, as a cut-off text would give, is
    // rejected; no characters at all give an empty array.
    if (length % 4 != 0) return std::nullopt;
    if (length == 0) return QByteArray();

    // Padding is read from the last two values: "QQ==" gives 2 and one byte, "QUI=" gives 1 and
    // two bytes. Each group of four gives three bytes, less the padding, so 8 characters with
    // padding 1 give 5 bytes.
    const int padding = value[length - 1] != kPad ? 0 : value[length - 2] != kPad ? 1 : 2;
    QByteArray bytes(length / 4 * 3 - padding, Qt::Uninitialized);
    char* out = bytes.data();
    const qsizetype lastGroup = length - 4;
    // Every group before the last must contain no padding value.
    for (qsizetype i = 0; i < lastGroup; i += 4, out += 3) {
        const uint8_t a = value[i], b = value[i + 1], c = value[i + 2], d = value[i + 3];
        if ((a | b | c | d) & kPad) return std::nullopt;  // "=" inside the text
        const uint32_t group = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
        out[0] = static_cast<char>(group >> 16);
        out[1] = static_cast<char>(group >> 8);
        out[2] = static_cast<char>(group);
    }
    const uint8_t a = value[lastGroup], b = value[lastGroup + 1];
    // Padded places of the last group count as 0, so the check below rejects "=" only where data
    // should be, as in "Q=Q=".
    const uint8_t c = padding == 2 ? 0 : value[lastGroup + 2];
    const uint8_t d = padding >= 1 ? 0 : value[lastGroup + 3];
    if ((a | b | c | d) & kPad) return std::nullopt;
    const uint32_t group = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
    out[0] = static_cast<char>(group >> 16);
    // Writes only the bytes the padding leaves, which matches the size given to bytes.
    if (padding < 2) out[1] = static_cast<char>(group >> 8);
    if (padding < 1) out[2] = static_cast<char>(group);
    return bytes;
}

// Empty text stays empty without being compressed. Every output byte is an alphabet character, so
// Latin-1 turns it into text unchanged.
QString Crypto::encodeText(const QString& text) const {
    if (text.isEmpty()) return {};
    const QByteArray scrambled = scramble(gzip(text.toUtf8()).toBase64());
    return QString::fromLatin1(scrambled);
}

// Bad characters, bad base64, a bad gzip member or invalid UTF-8 all yield the same empty string
// that an empty input gives.
QString Crypto::decodeText(const QString& text) const {
    if (text.isEmpty()) return {};
    const auto compressed = unscrambleBase64(text);
    if (!compressed) return {};
    const auto bytes = gunzip(*compressed);
    if (!bytes) return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString result = decoder.decode(*bytes);
    if (decoder.hasError()) return {};
    return result;
}

// Unlike encodeText there is no gzip step. Base64 of 1000 characters or more is returned
// unscrambled; shorter base64 is scrambled.
QString Crypto::encodeString(const QString& text) const {
    if (text.isEmpty()) return {};
    QByteArray base64 = text.toUtf8().toBase64();
    if (base64.size() >= 1000) return QString::fromLatin1(base64);
    return QString::fromLatin1(scramble(std::move(base64)));
}

// Assembles the gzip member by hand: raw deflate (negative window bits, so zlib writes no header
// of its own) between a 10-byte header and an 8-byte trailer of CRC-32 and input length.
QByteArray Crypto::gzip(const QByteArray& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();

    const size_t inputSize = static_cast<size_t>(bytes.size());
    // deflateBound is exact enough for one call when it fits in uLong; beyond that the output
    // grows as needed below.
    const size_t bound = deflateBound(&stream, static_cast<uLong>(std::min<size_t>(
                                                   inputSize, std::numeric_limits<uLong>::max())));
    // Room for the header, the bound and the trailer is reserved up front, so the usual case needs
    // no resize.
    QByteArray member(static_cast<qsizetype>(kGzipHeaderLength + bound + kGzipTrailerLength),
                      Qt::Uninitialized);

    char* header = member.data();
    // The header time comes from Clock, so a fixed clock gives byte-identical output for the same
    // input.
    const int64_t seconds = Clock::nowMilliseconds() / 1000;
    header[0] = '\x1F';
    header[1] = '\x8B';
    header[2] = 8;  // deflate
    header[3] = 0;  // no extra field, name, comment or header checksum
    putLittleEndian32(header + 4, static_cast<uint32_t>(seconds));
    header[8] = 0;       // extra flags
    header[9] = '\xFF';  // operating system: none stated

    size_t consumed = 0;
    size_t produced = kGzipHeaderLength;
    int status = Z_OK;
    // Each pass feeds at most kZlibSlice bytes each way, and the buffer doubles when no room is
    // left before the trailer. Z_FINISH is passed only once the last input is handed over.
    // Z_BUF_ERROR just means no progress this pass, and the loop continues with more room.
    while (status != Z_STREAM_END) {
        if (produced + kGzipTrailerLength >= static_cast<size_t>(member.size()))
            member.resize(member.size() * 2);
        const size_t inSlice = std::min(inputSize - consumed, kZlibSlice);
        const size_t outRoom = static_cast<size_t>(member.size()) - kGzipTrailerLength - produced;
        const size_t outSlice = std::min(outRoom, kZlibSlice);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + consumed));
        stream.avail_in = static_cast<uInt>(inSlice);
        stream.next_out = reinterpret_cast<Bytef*>(member.data() + produced);
        stream.avail_out = static_cast<uInt>(outSlice);
        const bool last = consumed + inSlice == inputSize;
        status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        consumed += inSlice - stream.avail_in;
        produced += outSlice - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("deflate failed");
        }
    }
    deflateEnd(&stream);

    // crc32_z takes a size_t length, so the whole input is summed in one call.
    uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), inputSize);
    member.resize(static_cast<qsizetype>(produced + kGzipTrailerLength));
    putLittleEndian32(member.data() + produced, static_cast<uint32_t>(crc));
    // Only the low 32 bits of the length are kept, as gzip's field holds.
    putLittleEndian32(member.data() + produced + 4, static_cast<uint32_t>(inputSize));
    return member;
}

// Reads the header itself, skipping the optional extra, name, comment and header-checksum fields,
// then inflates raw deflate from there; returns nullopt for a malformed header or stream.
std::optional<QByteArray> Crypto::gunzip(const QByteArray& member) {
    const char* data = member.constData();
    const size_t size = static_cast<size_t>(member.size());
    // Needs the two magic bytes and method 8 (deflate).
    if (size < kGzipHeaderLength || static_cast<uint8_t>(data[0]) != 0x1F ||
        static_cast<uint8_t>(data[1]) != 0x8B || data[2] != 8)
        return std::nullopt;
    const uint8_t flags = static_cast<uint8_t>(data[3]);
    size_t position = kGzipHeaderLength;
    if (flags & kFlagExtra) {
        if (position + 2 > size) return std::nullopt;
        // A 16-bit little-endian length; bytes 05 00 skip the two length bytes plus 5.
        const size_t length =
            static_cast<uint8_t>(data[position]) | (static_cast<uint8_t>(data[position + 1]) << 8);
        position += 2 + length;
        if (position > size) return std::nullopt;
    }
    for (const uint8_t flag : {kFlagName, kFlagComment}) {
        if (!(flags & flag)) continue;
        // Name and comment end with a zero byte; position moves just past it.
        const void* end = std::memchr(data + position, 0, size - position);
        if (!end) return std::nullopt;
        position = static_cast<size_t>(static_cast<const char*>(end) - data) + 1;
    }
    if (flags & kFlagHeaderCrc) {
        position += 2;
        if (position > size) return std::nullopt;
    }

    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;

    // The trailer's length (when there is one) is only a hint for the first allocation; it is
    // bounded by the most that deflate can expand to, so a false value costs nothing.
    const size_t compressed = size - position;
    // The first guess is four times the compressed size plus 64: 1,000 bytes give 4,064. If the
    // trailer claims 100,000, the guess becomes max(4064, min(100000, 1032000)) + 1 = 100,001.
    size_t guess = compressed * 4 + 64;
    if (size >= position + kGzipTrailerLength) {
        const size_t hinted = getLittleEndian32(data + size - 4);
        guess = std::max(guess, std::min(hinted, compressed * 1032)) + 1;
    }
    QByteArray output(static_cast<qsizetype>(guess), Qt::Uninitialized);

    size_t consumed = position;
    size_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // The output doubles whenever it is full.
        if (produced == static_cast<size_t>(output.size())) output.resize(output.size() * 2);
        const size_t inSlice = std::min(size - consumed, kZlibSlice);
        const size_t outSlice = std::min(static_cast<size_t>(output.size()) - produced, kZlibSlice);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
        stream.avail_in = static_cast<uInt>(inSlice);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
        stream.avail_out = static_cast<uInt>(outSlice);
        status = inflate(&stream, Z_NO_FLUSH);
        consumed += inSlice - stream.avail_in;
        produced += outSlice - stream.avail_out;
        // Z_BUF_ERROR with all input used means the stream stops early; without this test the loop
        // would spin forever.
        const bool stuck = status == Z_BUF_ERROR && consumed == size;  // the stream is cut off
        if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) || stuck) {
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    // Cuts the spare room left over from the size guess.
    output.truncate(static_cast<qsizetype>(produced));
    return output;
}

/*
 * Tests Crypto, which turns text into a keyed, scrambled base64 form and back. A key and a
 * 65-character alphabet build a key table of three rows; scramble and unscramble work over it, and
 * rounds() reports 3. encodeString scrambles the base64 of UTF-8 only below a length limit.
 * encodeText gzips UTF-8, base64-encodes it and scrambles the result, and decodeText undoes that
 * chain and gives the empty text on any failure. Fixed vectors pin exact output; gzip takes its
 * timestamp from Clock, so tests comparing gzip bytes install a Clock::Fixed first. The static
 * gzip and gunzip are also tested directly against hand-built members.
 */
#include "jux_common/classes/core/crypto.h"

#include <gtest/gtest.h>

#include <varn/build_settings.h>
#include <QSet>

#include "jux_common/classes/core/clock.h"

namespace {

// This is the base64 alphabet with the padding character last, 65 characters in all. kReversed is
// the same set in reverse order, so the vectors show that the result depends on the alphabet's
// order and not only on its characters.
constexpr QStringView kStandard =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr QStringView kReversed =
    u"=/+9876543210zyxwvutsrqponmlkjihgfedcbaZYXWVUTSRQPONMLKJIHGFEDCBA";

// Known answers from tests/fixtures/crypto/make_crypto_vectors.py, an independent plain
// implementation of the same scheme.
struct TableVector {
    // The vectors are views into string literals; tests convert them with toString() wherever
    // Crypto or a comparison needs a QString.
    QStringView alphabet, key, table;
};
// Each expected key table is 195 characters: three 65-character orderings of the alphabet laid end
// to end. The keys cover a one-letter key, a bracketed key, and a key with Polish letters and a
// space.
const TableVector kTables[] = {
    {kStandard, u"a",
     u"YrsvNyDM0c1LIJ7fl8nOwd5z/"
     u"RxpimaH26qehGEj9u+KkXgQCWFSV3tPboA=U4BZTa9PogdN5CVYkSK6jxRUQZv3s2TIqJHFMilr=A/"
     u"0w+mEteufWGy81hOpbn7D4zLBcXcO1iyJZmTN+4dM6k7q=V83werShbvotGCAUWXxazDPLFI0RYH2ugs5lnjEQ/"
     u"K9Bpf"},
    {kStandard, u"[#0a1f3]",
     u"WQjiFq/Cpy7XUuOS4fcAr=HBEbedYml6NTogvLJx01zK82sI5V3RhkM+ZtwP9DnGa7HuFEG9lymfwk6coXSps5/"
     u"4x8dBiUg0r1AhPj23DRQIKYLMVevnqTzJbtZW=N+aOCf/"
     u"6pDh5H8aFK1Jt+4IxWN7rjyql0YmMgbsvOockVB=TCAZiXQPdERGLnSwez329Uu"},
    {kStandard, u"Zażółć gęślą",
     u"WERfh6Zs=2jJgPCz3FLk1+4re9DUbwStpyqlH7VM/"
     u"XIodYiKc8AnBuvNmGxOaT50Qy4dHpmtosT5XvgbZ2aDCIJBAMF18Gru79cKLO63xVRUESlq/"
     u"zQ+iWYfjNknePhw0=Nrsz1UBnZ2Lo+37Gx4=hXQKTtFeblfCAIDaiH5Ycq/VWyvwmJS0gR69pduOPk8MjE"},
    {kReversed, u"a",
     u"oVURzO90MkL143FhbEZyQjHNBvPXeam5KGWif68dDSC2cpgw+q7urJTxlY=AsI/"
     u"ntmDxYgjzH+rocu2GdPvswnRJUKt4W3570ebVA=BMQCa8TiShq6OELfyXlZF9IN1/"
     u"kpkyLeO3natzCIj0GcFWArEJQiVuflRYT6+=sqpPmN9x174Mvo5KSgUHbZd8wB2D/Xh"},
};

struct StringVector {
    QStringView alphabet, key, text, encoded;
};
// The same text under key "a" appears with both alphabets, so those two encodings differ only
// through the alphabet order.
const StringVector kStrings[] = {
    {kStandard, u"[#0a1f3]", u"hasło123", u"LaA6/m+O5HDp"},
    {kStandard, u"a", u"secret", u"+0zxvAE/"},
    {kReversed, u"a", u"secret", u"=Xzz4kJn"},
};

// Milliseconds for the fixed clock. The encodeText vectors are checked with this time installed on
// Clock, which supplies the gzip timestamp written into each member.
constexpr int64_t kVectorClockMs = 1700000000LL * 1000;
struct TextVector {
    QStringView key, text, encoded;
};
const TextVector kTexts[] = {
    {u"[#c0ffe]", u"[{\"ID\":1,\"Name\":\"Żółty worek\"}]",
     u"naI5m1b30mw1eawt+B2=0ySyFQxzdM4qryhQXDpIxH7ItsHr1vd=jXM2QOHTcFo1oxHn1cm1"},
    {u"[#00001]", u"2024-01-02 03:04:05", u"ERHvgA3SnjiAbrjQYb26uOCnGMQwYbKnjLwZiqAWgbom7u77RgAR"},
};

// A bit-by-bit CRC-32 (IEEE 802.3), independent of zlib.
uint32_t crc32Reference(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise. The reflected
        // polynomial is therefore XORed in only after a 1 bit is shifted out, without a branch.
        // The initial value of all ones and the final inversion complete the standard CRC-32.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t littleEndian32(const QByteArray& bytes, qsizetype at) {
    uint32_t value = 0;
    // The four bytes are assembled from the highest address down, so bytes[at] ends up least
    // significant; for example, bytes 78 56 34 12 give 0x12345678. Callers must leave four bytes
    // from at onward.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The scrambled form of arbitrary bytes, as decodeText expects it.
QString scrambledBase64(const Crypto& crypto, const QByteArray& bytes) {
    // base64 output is ASCII and the rounds tests expect scramble to keep the length, so Latin-1
    // conversion maps each byte to one character.
    return QString::fromLatin1(crypto.scramble(bytes.toBase64()));
}

// The deflate stream inside a member that Crypto::gzip wrote.
QByteArray deflateBody(const QByteArray& member) {
    // This drops the 10-byte header and the 8-byte trailer. It assumes the member Crypto::gzip
    // writes, whose header carries no optional fields.
    return member.mid(10, member.size() - 18);
}

}  // namespace

// The empty-key case catches std::exception and the alphabet cases catch std::invalid_argument;
// both must carry the same message. ADD_FAILURE is used rather than FAIL so that one accepted
// alphabet does not skip the remaining ones.
TEST(CryptoConstruction, EmptyKeyOrBadAlphabetIsAnInvalidConfiguration) {
    try {
        Crypto crypto{QString()};
        FAIL() << "an empty key was accepted";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Invalid Crypto configuration!");
    }
    const QStringView badAlphabets[] = {
        kStandard.left(64),                                                    // too short
        u"AACDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=",  // repeated
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/-",  // not base64
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/ą",
    };
    for (const QStringView alphabet : badAlphabets) {
        try {
            Crypto crypto(QStringLiteral("k"), alphabet);
            ADD_FAILURE() << "accepted alphabet " << alphabet.toString().toStdString();
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid Crypto configuration!");
        }
    }
}

// Besides the exact table, construction must keep the key as given and report three rounds.
TEST(CryptoKeyTable, MatchesTheIndependentImplementation) {
    for (const auto& vector : kTables) {
        SCOPED_TRACE(vector.key.toString().toStdString());
        const Crypto crypto(vector.key.toString(), vector.alphabet);
        EXPECT_EQ(crypto.keyTable(), vector.table.toString());
        EXPECT_EQ(crypto.rounds(), 3);
        EXPECT_EQ(crypto.key(), vector.key.toString());
    }
}

// The keys vary in length: one character, 200 characters, a non-Latin letter, and an emoji stored
// as a surrogate pair. For each, the table must be 195 characters. A row of 65 characters whose
// set equals the 65-character alphabet cannot contain a repeat, so these checks together prove
// each row is a permutation.
TEST(CryptoKeyTable, EveryRowIsAnOrderingOfTheAlphabetWhateverTheKeyLength) {
    const QString keys[] = {QStringLiteral("x"), QStringLiteral("[#fffff]"), QStringLiteral("ż"),
                            QString(200, QLatin1Char('q')), QStringLiteral("🙂 emoji")};
    const QSet<QChar> alphabet(kStandard.begin(), kStandard.end());
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QString table = Crypto(key, kStandard).keyTable();
        ASSERT_EQ(table.size(), 195);
        for (int row = 0; row < 3; ++row) {
            const QString part = table.mid(row * 65, 65);
            EXPECT_EQ(QSet<QChar>(part.begin(), part.end()), alphabet) << "row " << row;
        }
    }
}

// Constructing with only a key uses the build settings' alphabet. The test checks this by
// comparing the two tables, without naming the alphabet.
TEST(CryptoKeyTable, TheDefaultAlphabetIsTheOneOfTheBuild) {
    const QString key = QStringLiteral("[#12345]");
    EXPECT_EQ(Crypto(key).keyTable(),
              Crypto(key, QString::fromLatin1(varn::build::kCipherAlphabet)).keyTable());
}

// Scramble must keep the length, and a separate Crypto with the same key must restore the input,
// including the empty one. The checks that output differs from input and between keys apply only
// from four bytes up. Shorter inputs are checked just for the round trip.
TEST(CryptoRounds, ScrambleThenUnscrambleGivesTheTextBackAndKeysMatter) {
    const QByteArray texts[] = {"",
                                "A",
                                "QUJD",
                                "aGFzxYJvMTIz",
                                kStandard.toLatin1(),
                                kStandard.toLatin1().repeated(7) + "xyz="};
    const Crypto first(QStringLiteral("[#00a0b]"), kStandard);
    const Crypto same(QStringLiteral("[#00a0b]"), kStandard);
    const Crypto other(QStringLiteral("[#00a0c]"), kStandard);
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray scrambled = first.scramble(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(same.unscramble(QString::fromLatin1(scrambled)), text);
        if (text.size() >= 4) {
            EXPECT_NE(scrambled, text);
            EXPECT_NE(other.scramble(text), scrambled);
            EXPECT_NE(other.unscramble(QString::fromLatin1(scrambled)), text);
        }
    }
}

// Unscrambling returns what it decoded before the first character outside the alphabet and drops
// the rest. A '!' inserted at index 5 yields the first five plain bytes, and a leading newline
// yields nothing.
TEST(CryptoRounds, UnscramblingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    const Crypto crypto(QStringLiteral("[#77777]"), kStandard);
    const QByteArray plain = "QUJDREVGR0g=";
    const QString scrambled = QString::fromLatin1(crypto.scramble(plain));
    EXPECT_EQ(crypto.unscramble(scrambled.left(5) + u'!' + scrambled.mid(5)), plain.left(5));
    EXPECT_EQ(crypto.unscramble(scrambled.left(7) + u'ą' + scrambled.mid(7)), plain.left(7));
    EXPECT_EQ(crypto.unscramble(u'\n' + scrambled), QByteArray());
    // A character whose low byte is in A is still outside it.
    EXPECT_EQ(crypto.unscramble(scrambled.left(3) + QChar(0x0141) + scrambled.mid(3)),
              plain.left(3));
}

// An empty text must encode to an empty text under the build alphabet too.
TEST(CryptoEncodeString, MatchesTheIndependentImplementation) {
    for (const auto& vector : kStrings) {
        SCOPED_TRACE(vector.text.toString().toStdString());
        const Crypto crypto(vector.key.toString(), vector.alphabet);
        EXPECT_EQ(crypto.encodeString(vector.text.toString()), vector.encoded.toString());
    }
    EXPECT_EQ(Crypto(QStringLiteral("k")).encodeString(QString()), QString());
}

TEST(CryptoEncodeString, ScramblesBelowAThousandBase64CharactersOnly) {
    // base64 with padding comes in fours: 747 bytes give 996 characters, 748 give 1000.
    const Crypto crypto(QStringLiteral("[#abcde]"), kStandard);
    struct Case {
        int bytes;
        int base64Length;
        bool scrambled;
    };
    // The limit lies between 996 and 1000 base64 characters. Below it, the output must differ from
    // the base64 and unscramble back to it; at or above it, the output is the base64 itself.
    for (const Case c : {Case{747, 996, true}, Case{748, 1000, false}, Case{900, 1200, false}}) {
        SCOPED_TRACE(c.bytes);
        const QString text(c.bytes, QLatin1Char('w'));
        // 'w' is one UTF-8 byte, so the byte count equals the text length.
        const QByteArray plain = text.toUtf8().toBase64();
        ASSERT_EQ(plain.size(), c.base64Length);
        const QString encoded = crypto.encodeString(text);
        if (c.scrambled) {
            EXPECT_NE(encoded, QString::fromLatin1(plain));
            EXPECT_EQ(crypto.unscramble(encoded), plain);
        } else {
            EXPECT_EQ(encoded, QString::fromLatin1(plain));
        }
    }
}

TEST(CryptoEncodeText, MatchesTheIndependentImplementation) {
    // This sets the gzip timestamp to the one the vectors were made with, so the encodeText output
    // can match byte for byte.
    Clock::Fixed clock(kVectorClockMs);
    for (const auto& vector : kTexts) {
        SCOPED_TRACE(vector.text.toString().toStdString());
        const Crypto crypto(vector.key.toString(), kStandard);
        EXPECT_EQ(crypto.encodeText(vector.text.toString()), vector.encoded.toString());
        EXPECT_EQ(crypto.decodeText(vector.encoded.toString()), vector.text.toString());
    }
}

// The inputs cover a single character, Polish letters with an emoji, a leading byte-order mark and
// leading NUL characters that must survive unchanged, and roughly twenty thousand JSON-like
// records. A Crypto with another key must get the empty text, not garbled text. Empty input gives
// empty output in both directions.
TEST(CryptoEncodeText, RoundTrips) {
    QString large;
    for (int i = 0; i < 20000; ++i)
        large += QStringLiteral("{\"ID\":%1,\"Name\":\"Worek żółty %1\"},").arg(i);
    const QString texts[] = {
        QStringLiteral("x"),
        QStringLiteral("Zażółć gęślą jaźń 🙂"),
        QString(QChar(0xFEFF)) + QStringLiteral("BOM stays"),
        QString(3, QChar(0)) + QStringLiteral("NUL"),
        large,
    };
    const Crypto encoder(QStringLiteral("[#31415]"));
    const Crypto decoder(QStringLiteral("[#31415]"));
    const Crypto stranger(QStringLiteral("[#27182]"));
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QString encoded = encoder.encodeText(text);
        EXPECT_NE(encoded, text);
        EXPECT_EQ(decoder.decodeText(encoded), text);
        EXPECT_EQ(stranger.decodeText(encoded), QString());
    }
    EXPECT_EQ(encoder.encodeText(QString()), QString());
    EXPECT_EQ(encoder.decodeText(QString()), QString());
}

// Lengths 1 to 8 of one repeated letter give gzip members of every size modulo 3, so the base64
// across the runs ends with zero, one or two padding characters. The final check proves all three
// cases were reached instead of assuming it.
TEST(CryptoEncodeText, EveryPaddingLengthDecodes) {
    const Crypto crypto(QStringLiteral("[#e0e0e]"));
    QSet<qsizetype> remainders;
    for (int length = 1; length <= 8; ++length) {
        const QString text(length, QLatin1Char('a' + length));
        remainders.insert(Crypto::gzip(text.toUtf8()).size() % 3);
        EXPECT_EQ(crypto.decodeText(crypto.encodeText(text)), text) << length;
    }
    EXPECT_EQ(remainders.size(), 3);
}

TEST(CryptoEncodeText, TextAfterACharacterOutsideTheAlphabetIsIgnored) {
    const Crypto crypto(QStringLiteral("[#0f0f0]"));
    const QString text = QStringLiteral("{\"Status\":\"OK\"}");
    const QString encoded = crypto.encodeText(text);
    // The first round ends at the foreign character; what it decoded so far is a whole member.
    EXPECT_EQ(crypto.decodeText(encoded + u'!'), text);
    // A carriage return, a line feed, spaces and non-alphabet letters all count as foreign, so
    // everything after the complete encoding is ignored.
    EXPECT_EQ(crypto.decodeText(encoded + QStringLiteral("\r\n garbage ą")), text);
    // Cut in the middle: the shortened text is no longer a member.
    EXPECT_EQ(crypto.decodeText(encoded.left(12) + u'!' + encoded.mid(12)), QString());
}

// The header is 10 bytes, and the member ends with the CRC-32 of the input followed by its length,
// each little-endian. The timestamp is the clock's milliseconds divided by 1000 and truncated, so
// 1700000000999 ms gives 1700000000.
TEST(CryptoGzip, HeaderAndTrailerAreWrittenByteForByte) {
    // 1700000000.999 s: whole seconds, not rounded.
    Clock::Fixed clock(1700000000999LL);
    const QByteArray input = QStringLiteral("Żółty worek, żółty worek, żółty worek").toUtf8();
    const QByteArray member = Crypto::gzip(input);
    ASSERT_GT(member.size(), 18);
    EXPECT_EQ(member.left(10).toHex(), QByteArray("1f8b0800"
                                                  "00f15365"
                                                  "00ff"));
    EXPECT_EQ(littleEndian32(member, 4), 1700000000u);
    EXPECT_EQ(littleEndian32(member, member.size() - 8), crc32Reference(input));
    EXPECT_EQ(littleEndian32(member, member.size() - 4), static_cast<uint32_t>(input.size()));
    EXPECT_EQ(Crypto::gunzip(member), input);

    // With both fixed clocks alive, the test expects the most recently installed one to supply the
    // time. The value 0x12345678 seconds makes the byte order visible as 78 56 34 12.
    Clock::Fixed later(0x12345678LL * 1000);
    EXPECT_EQ(Crypto::gzip(input).mid(4, 4).toHex(), QByteArray("78563412"));
}

// Members are built by hand around the deflate body and trailer of a real member, setting each
// subset of the optional-header flags 0x02, 0x04, 0x08 and 0x10. Fields are appended in the order
// extra, name, comment, header CRC, so the reader must skip them in that order. Flags step by 2 to
// keep bit 0 clear, and 0 to 30 covers all 16 subsets.
TEST(CryptoGzip, ReaderSkipsOptionalHeaderFieldsInOrder) {
    const QByteArray input = "{\"RAW\":\"payload\"}";
    const QByteArray body = deflateBody(Crypto::gzip(input));
    const QByteArray trailer = Crypto::gzip(input).right(8);
    // The extra field is a two-byte little-endian length of 5 followed by five bytes, one of them
    // NUL. The reader must therefore skip it by length rather than stop at the zero.
    const QByteArray extra = QByteArray::fromHex("0500") + QByteArray("ab\0cd", 5);
    const QByteArray name = QByteArray("name.json") + '\0';
    const QByteArray comment = QByteArray("a comment") + '\0';
    const QByteArray headerCrc = QByteArray::fromHex("beef");
    for (int flags = 0; flags < 32; flags += 2) {  // every combination of the four known flags
        SCOPED_TRACE(flags);
        QByteArray member = QByteArray::fromHex("1f8b08");
        member += char(flags);
        member += QByteArray::fromHex(
            "00000000"
            "00"
            "03");
        if (flags & 0x04) member += extra;
        if (flags & 0x08) member += name;
        if (flags & 0x10) member += comment;
        if (flags & 0x02) member += headerCrc;
        member += body + trailer;
        EXPECT_EQ(Crypto::gunzip(member), input);
    }
}

// Each malformed case must give std::nullopt: short or wrong headers, optional fields running past
// the end, and deflate data that is missing, cut short or corrupt. The trailer is handled
// differently, as the checks after the loop show.
TEST(CryptoGzip, ReaderRejectsWhatIsNotAWholeDeflateMember) {
    const QByteArray input = QByteArray("record,").repeated(200);
    const QByteArray good = Crypto::gzip(input);
    const QByteArray body = deflateBody(good);
    // The lambda changes one byte of a copy, leaving good intact for the other cases.
    auto withByte = [&](int at, char value) {
        QByteArray copy = good;
        copy[at] = value;
        return copy;
    };
    struct Case {
        const char* what;
        QByteArray member;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"short header", good.left(9)},
        {"bad first magic byte", withByte(0, '\x1e')},
        {"bad second magic byte", withByte(1, '\x8c')},
        {"stored method", withByte(2, 0)},
        {"name never ends", QByteArray::fromHex("1f8b0808000000000003") + "name"},
        {"extra field longer than the member", QByteArray::fromHex("1f8b08040000000000030900ab")},
        {"header checksum cut off", QByteArray::fromHex("1f8b0802000000000003be")},
        {"deflate stream cut off", good.left(10 + body.size() / 2)},
        {"no deflate stream", good.left(10)},
        {"damaged deflate stream", good.left(10) + QByteArray(body.size(), '\xff')},
    };
    for (const Case& c : cases) EXPECT_EQ(Crypto::gunzip(c.member), std::nullopt) << c.what;

    // The trailer is not checked: a wrong CRC, a wrong length or no trailer at all still read.
    QByteArray wrongCrc = good;
    // Inverting the first CRC byte is certain to change it, whatever its value.
    wrongCrc[good.size() - 8] = static_cast<char>(~good[good.size() - 8]);
    EXPECT_EQ(Crypto::gunzip(wrongCrc), input);
    EXPECT_EQ(Crypto::gunzip(good.left(good.size() - 8)), input);
    QByteArray hugeLength = good;
    hugeLength.replace(good.size() - 4, 4, QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(Crypto::gunzip(hugeLength), input);
}

// The cases cover each stage of decoding: characters outside the alphabet, base64 length and
// padding rules, gzip parsing, a wrong key, and invalid UTF-8. The UTF-8 cases include truncated
// sequences, stray continuation bytes, overlong forms, surrogates and values above U+10FFFF. Each
// must yield exactly the empty text, never a partial result or replacement characters.
TEST(CryptoDecodeText, EveryFailureGivesTheEmptyText) {
    const Crypto crypto(QStringLiteral("[#5a5a5]"));
    const QByteArray validMember = Crypto::gzip("fine");
    const QString valid = scrambledBase64(crypto, validMember);
    // The same key and member decode when well formed, so each failure below comes from the
    // altered input and not from the key or the member.
    ASSERT_EQ(crypto.decodeText(valid), QStringLiteral("fine"));

    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"plain garbage", QStringLiteral("this is not it")},
        {"first character outside A", u'#' + valid},
        {"base64 not in fours", valid.left(valid.size() - 1)},
        {"padding inside", QString::fromLatin1(crypto.scramble("QQ==QUFB"))},
        {"padding before a digit", QString::fromLatin1(crypto.scramble("QUFBQU=B"))},
        {"only padding", QString::fromLatin1(crypto.scramble("===="))},
        {"three padding characters", QString::fromLatin1(crypto.scramble("QUFBQ==="))},
        {"base64 of something other than gzip", scrambledBase64(crypto, "plain bytes here")},
        {"unscrambled with the wrong key",
         QString::fromLatin1(Crypto(QStringLiteral("[#5a5a6]")).scramble(validMember.toBase64()))},
        {"truncated UTF-8 sequence", scrambledBase64(crypto, Crypto::gzip("ab\xc5"))},
        {"stray continuation byte", scrambledBase64(crypto, Crypto::gzip("a\x80z"))},
        {"overlong encoding", scrambledBase64(crypto, Crypto::gzip("\xc0\xaf"))},
        {"encoded surrogate", scrambledBase64(crypto, Crypto::gzip("\xed\xa0\x80"))},
        {"beyond U+10FFFF", scrambledBase64(crypto, Crypto::gzip("\xf4\x90\x80\x80"))},
        {"byte FF", scrambledBase64(crypto, Crypto::gzip("ok\xff"))},
    };
    for (const Case& c : cases) EXPECT_EQ(crypto.decodeText(c.text), QString()) << c.what;
}

// varnctl encode, decode and scramble, run as a support person would run them.
#include <gtest/gtest.h>

#include "jux_common/classes/core/crypto.h"
#include "varnctl_runner.h"

namespace {

// The same token is given to varnctl and to Crypto, so their results can be compared directly.
const QString kToken = QStringLiteral("[#0a1f3]");
// Polish letters and JSON quoting check that UTF-8 passes through standard input and output
// intact.
const QString kPayload = QStringLiteral(
    R"([{"ID":1,"Name":"Żółty worek","Description":"metale","Timestamp":"2024-02-01 10:15:00"}])");

TEST(VarnctlCipherCommands, EncodeGivesARawThatTheCipherAndDecodeReadBack) {
    const VarnctlResult encoded = runVarnctl(
        {QStringLiteral("encode"), QStringLiteral("--token"), kToken}, kPayload.toUtf8() + '\n');
    ASSERT_EQ(encoded.status, 0) << encoded.err.toStdString();
    ASSERT_TRUE(encoded.out.endsWith(u'\n'));
    const QString raw = encoded.out.trimmed();
    // The final line break of the input is not part of the payload.
    EXPECT_EQ(Crypto(kToken).decodeText(raw), kPayload);

    // The --token=VALUE form, fed the encoder's whole output including its newline; decode prints
    // the payload with no newline of its own.
    const VarnctlResult decoded = runVarnctl(
        {QStringLiteral("decode"), QStringLiteral("--token=") + kToken}, encoded.out.toUtf8());
    ASSERT_EQ(decoded.status, 0) << decoded.err.toStdString();
    EXPECT_EQ(decoded.out, kPayload);
}

TEST(VarnctlCipherCommands, DecodeReadsWhatTheClientSends) {
    const QString raw = Crypto(kToken).encodeText(QStringLiteral("2024-02-01 10:15:00"));
    // Leading spaces and a CRLF ending around the raw form are ignored.
    const VarnctlResult decoded =
        runVarnctl({QStringLiteral("decode"), QStringLiteral("--token"), kToken},
                   "  " + raw.toUtf8() + "\r\n");
    EXPECT_EQ(decoded.status, 0) << decoded.err.toStdString();
    EXPECT_EQ(decoded.out, QStringLiteral("2024-02-01 10:15:00"));
}

// A raw form of "[]" read with another token fails too, so an empty result counts as failure. Each
// case must exit 1 with stdout empty and a message on stderr.
TEST(VarnctlCipherCommands, DecodeFailsWhenTheResultIsEmpty) {
    const QByteArray raw = Crypto(kToken).encodeText(QStringLiteral("[]")).toUtf8();
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"another token", raw},
        {"empty input", QByteArray()},
        {"not scrambled base64", "H4sIAAAAAAAA/4uOBQApu0wNAgAAAA=="},
        {"characters outside the alphabet", "!!!"},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        // Only the first case uses a token that differs from kToken in its last character.
        const QString token =
            std::string(name) == "another token" ? QStringLiteral("[#0a1f4]") : kToken;
        const VarnctlResult decoded =
            runVarnctl({QStringLiteral("decode"), QStringLiteral("--token"), token}, input);
        EXPECT_EQ(decoded.status, 1);
        EXPECT_TRUE(decoded.out.isEmpty());
        EXPECT_FALSE(decoded.err.isEmpty());
    }
}

TEST(VarnctlCipherCommands, ScrambleKeepsTheTextOffTheCommandLine) {
    const QString key = QStringLiteral("zofia@example.org");
    const QString password = QStringLiteral("hasło z odstępem");
    // No ending, LF and CRLF must all give the same output, so exactly one final line break is
    // stripped before scrambling.
    for (const QByteArray ending : {QByteArray(), QByteArray("\n"), QByteArray("\r\n")}) {
        const VarnctlResult scrambled = runVarnctl(
            {QStringLiteral("scramble"), QStringLiteral("--key"), key}, password.toUtf8() + ending);
        ASSERT_EQ(scrambled.status, 0) << scrambled.err.toStdString();
        // The password arrives on stdin rather than in argv; the output is
        // Crypto(key).encodeString of it plus one newline.
        EXPECT_EQ(scrambled.out, Crypto(key).encodeString(password) + u'\n');
    }
    // A second line break is part of the text.
    const VarnctlResult twoBreaks = runVarnctl(
        {QStringLiteral("scramble"), QStringLiteral("--key"), key}, password.toUtf8() + "\n\n");
    EXPECT_EQ(twoBreaks.out, Crypto(key).encodeString(password + u'\n') + u'\n');
}

TEST(VarnctlCipherCommands, BadUsageAndInputGiveStatusTwo) {
    // Missing, empty, repeated or extra arguments, --token given to scramble, and standard input
    // that is not valid UTF-8 all count as bad usage; none may print to stdout.
    const std::vector<std::pair<QStringList, QByteArray>> cases = {
        {{QStringLiteral("encode")}, "x"},
        {{QStringLiteral("encode"), QStringLiteral("--token")}, "x"},
        {{QStringLiteral("encode"), QStringLiteral("--token=")}, "x"},
        {{QStringLiteral("decode"), QStringLiteral("--token"), kToken, QStringLiteral("extra")},
         "x"},
        {{QStringLiteral("decode"), QStringLiteral("--token"), kToken, QStringLiteral("--token"),
          kToken},
         "x"},
        {{QStringLiteral("scramble"), QStringLiteral("--token"), kToken}, "x"},
        {{QStringLiteral("scramble"), QStringLiteral("--key"), QStringLiteral("a@b.pl")},
         "\xff\xfe not UTF-8"},
        {{QStringLiteral("encode"), QStringLiteral("--token"), kToken}, "\xc5"},
    };
    for (const auto& [args, input] : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const VarnctlResult result = runVarnctl(args, input);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(result.err.isEmpty());
    }
}

}  // namespace

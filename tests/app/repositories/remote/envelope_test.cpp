/*
 * Checks the JSON forms of the Request and Response envelopes and the text carried by
 * RepositoryError. Request writes Token then RAW, compact and with non-ASCII letters left as they
 * are, and reading it back demands both as strings. Response writes Status, Message, Token and RAW
 * in that order. Only Status must be a string; the others may be missing or null and then read as
 * empty.
 */
#include <gtest/gtest.h>

#include "app/models/request.h"
#include "app/models/response.h"
#include "app/repositories/remote/repository_error.h"

TEST(Request, JsonHasTokenThenRawCompactWithNonAsciiAsItIs) {
    const Request request{QStringLiteral("[#0a1f3]"), QStringLiteral("żółw \"q\"")};
    EXPECT_EQ(request.toJsonString(), QStringLiteral(R"({"Token":"[#0a1f3]","RAW":"żółw \"q\""})"));
    EXPECT_EQ(Request::fromJson(request.toJson()), request);
    // A default Request still writes both members, each as an empty string.
    EXPECT_EQ(Request{}.toJsonString(), QStringLiteral(R"({"Token":"","RAW":""})"));
}

TEST(Request, ReadingDemandsBothTexts) {
    // The three texts are RAW missing, RAW as a number, and an array instead of an object; each
    // must throw RecordDecodeError.
    for (const char* text : {R"({"Token":"t"})", R"({"Token":"t","RAW":1})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Request::fromJson(Json::parse(text)), RecordDecodeError);
    }
}

TEST(Response, JsonHasTheFourMembersInOrderAndReadsBack) {
    const Response response{QStringLiteral("OK"), QStringLiteral("Zapisano"), QStringLiteral("t"),
                            QStringLiteral("r")};
    EXPECT_EQ(QString::fromStdString(record_json::dump(response.toJson())),
              QStringLiteral(R"({"Status":"OK","Message":"Zapisano","Token":"t","RAW":"r"})"));
    EXPECT_EQ(Response::fromJson(response.toJson()), response);
    EXPECT_TRUE(response.isOk());
}

TEST(Response, StatusMustBeATextTheOthersMayBeMissingOrNull) {
    // A null Message reads as an empty text, so the result equals Response::error with an empty
    // message.
    EXPECT_EQ(Response::fromJson(Json::parse(R"({"Status":"ERROR","Message":null})")),
              Response::error(QString()));
    for (const char* text : {R"({})", R"({"Status":false})", R"({"Status":["OK"]})", "null"}) {
        SCOPED_TRACE(text);
        try {
            Response::fromJson(Json::parse(text));
            ADD_FAILURE() << "accepted";
        } catch (const RecordDecodeError& error) {
            // The decode error names the Response type, so a failure can be traced to this
            // envelope.
            EXPECT_NE(std::string(error.what()).find("Response"), std::string::npos);
        }
    }
}

TEST(Response, ErrorRepliesCarryOnlyStatusAndMessage) {
    const Response error = Response::error(QStringLiteral("Brak połączenia"));
    EXPECT_EQ(error,
              (Response{QStringLiteral("ERROR"), QStringLiteral("Brak połączenia"), {}, {}}));
    EXPECT_FALSE(error.isOk());
}

TEST(RepositoryError, CarriesTheMessageAlsoAsUtf8What) {
    const RepositoryError error(QStringLiteral("Błąd serwera"));
    EXPECT_EQ(error.message, QStringLiteral("Błąd serwera"));
    EXPECT_STREQ(error.what(), "Błąd serwera");
    // what() is checked again on a copy, so it must still give the same UTF-8 text after copying.
    const RepositoryError copy = error;
    EXPECT_STREQ(copy.what(), "Błąd serwera");
}

// The service's scripts over loopback, as the client calls them: every script's payload and
// reply, the envelope and its token, Basic authentication, malformed calls, limits and the log.
#include <QRegularExpression>
#include <thread>

#include "jux_common/classes/core/clock.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "service_fixture.h"

namespace {

using ProtocolTest = ServiceTest;

// Every set script with a new record of its kind as the client writes it, and the get script
// that must give it back.
struct KindCase {
    // The list flag means that the set script takes and returns a JSON array of records instead of
    // one object.
    const char* setScript;
    const char* getScript;
    bool list;
    const char* sample;  // one record, id 0
};
// Each sample carries a Timestamp that the service replaces; the fractions sample sends
// "0000-01-01" and still gets the clock's time back. The terms sample is already Deleted, which
// the get script must still return. The confirmation and link samples point at ids that nothing in
// this test stored, and their saves are still expected to succeed.
const KindCase kKinds[] = {
    {"setbag.php", "getbags.php", false,
     R"({"ID":0,"Name":"Papier","Description":"niebieski worek","Color":"#1E6FD9","Order":3,"Deleted":0,"Timestamp":"2000-01-01 00:00:00"})"},
    {"setfraction.php", "getfractions.php", false,
     R"({"ID":0,"Name":"Gazety","Description":null,"Deleted":0,"Timestamp":"0000-01-01 00:00:00"})"},
    {"setlocation.php", "getlocations.php", false,
     R"({"ID":0,"ParentID":null,"Name":"Łąkowa","Description":"ulica","Icon":"<svg/>","Deleted":0,"Timestamp":"2000-01-01 00:00:00"})"},
    {"setconfirmation.php", "getconfirmations.php", false,
     R"({"ID":0,"LocationBagTermID":4,"UserID":2,"Qty":2,"Deleted":0,"Timestamp":"2000-01-01 00:00:00"})"},
    {"setlocationbagfractions.php", "getlocationbagfractions.php", true,
     R"({"ID":0,"LocationID":1,"BagID":2,"FractionID":3,"Allowed":1,"Deleted":0,"Timestamp":"2000-01-01 00:00:00"})"},
    {"setlocationbagterms.php", "getlocationbagterms.php", true,
     R"({"ID":0,"LocationID":1,"BagID":2,"TermID":3,"Deleted":0,"Timestamp":"2000-01-01 00:00:00","Confirmed":1})"},
    {"setterms.php", "getterms.php", true,
     R"({"ID":0,"Date":"2026-03-05 00:00:00","Deleted":1,"Timestamp":"2000-01-01 00:00:00"})"},
};

TEST_P(ProtocolTest, EverySetScriptSavesANewRecordAndItsGetScriptGivesItBack) {
    const int64_t now = DateTime::local(2026, 5, 4, 10, 0, 0).millisecondsSinceEpoch();
    // With the clock fixed, each kind's first save here is stamped 10:00:00, and both records of
    // one list share that stamp. A later save to the same kind with the clock unchanged is stamped
    // one second later, as the next test shows.
    Clock::Fixed clock(now);
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.setScript);
        const Json sample = Json::parse(kind.sample);
        const Json sent = kind.list ? Json::array({sample, sample}) : sample;
        const Json saved = ok(QString::fromLatin1(kind.setScript), sent);
        const Json records = kind.list ? saved : Json::array({saved});
        ASSERT_EQ(records.size(), kind.list ? 2u : 1u);
        for (size_t i = 0; i < records.size(); ++i) {
            Json expected = sample;
            // Ids are counted per kind, so every kind starts at 1. A list of two gets ids 1 and 2.
            expected["ID"] = static_cast<int64_t>(i + 1);
            expected["Timestamp"] = "2026-05-04 10:00:00";
            // The reply is the record as sent, with its new id and time stamp, members in the
            // order of the record's JSON form.
            EXPECT_EQ(record_json::dump(records[i]), record_json::dump(expected));
        }
        // since with no stamp gives back every record of the kind.
        const Json got = since(QString::fromLatin1(kind.getScript));
        EXPECT_EQ(record_json::dump(got), record_json::dump(records));
        // Nothing changed after the stamp of the save.
        EXPECT_EQ(since(QString::fromLatin1(kind.getScript), QStringLiteral("2026-05-04 10:00:00")),
                  Json::array());
    }
}

// Bag 1 is saved at 10:00:00 and bag 2 at 10:00:01, then bag 1 is saved again at 10:01:00 as
// deleted. From 10:00:01 only bag 1 is later. From 10:00:00 both are later, and the deleted bag is
// still in the reply.
TEST_P(ProtocolTest, AGetScriptGivesOnlyLaterChangesDeletedOnesIncludedInIdOrder) {
    const int64_t t0 = DateTime::local(2026, 5, 4, 10, 0, 0).millisecondsSinceEpoch();
    Clock::Fixed clock(t0);
    Json bag = Json::parse(kKinds[0].sample);
    const Json first = ok("setbag.php", bag);   // id 1 at 10:00:00
    const Json second = ok("setbag.php", bag);  // id 2 at 10:00:01
    clock.set(t0 + 60'000);
    Json deleted = first;
    deleted["Deleted"] = 1;
    const Json third = ok("setbag.php", deleted);  // id 1 again at 10:01:00

    EXPECT_EQ(second["Timestamp"], "2026-05-04 10:00:01");
    EXPECT_EQ(third["Timestamp"], "2026-05-04 10:01:00");
    const Json all = since("getbags.php");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["ID"], 1);
    EXPECT_EQ(all[0]["Deleted"], 1);
    EXPECT_EQ(all[1]["ID"], 2);
    const Json later = since("getbags.php", QStringLiteral("2026-05-04 10:00:01"));
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0]["ID"], 1);
    EXPECT_EQ(since("getbags.php", QStringLiteral("2026-05-04 10:00:00")).size(), 2u);
}

TEST_P(ProtocolTest, TheReplyCarriesAFreshTokenOfTheClientsForm) {
    // The token must be "[#", then five lowercase hex digits, then "]", the form the client
    // produces.
    const QRegularExpression form(QStringLiteral("^\\[#[0-9a-f]{5}\\]$"));
    std::set<QString> tokens;
    for (int i = 0; i < 5; ++i) {
        const Reply reply =
            call(QStringLiteral("getbags.php"), QStringLiteral("2000-01-01 00:00:00"));
        ASSERT_TRUE(reply.response.isOk());
        EXPECT_TRUE(form.match(reply.response.token).hasMatch())
            << reply.response.token.toStdString();
        // With nothing stored, the unscrambled payload is an empty JSON array.
        EXPECT_EQ(reply.payload, QStringLiteral("[]"));
        tokens.insert(reply.response.token);
    }
    // Five calls must produce at least two distinct tokens, so the token is not a constant.
    EXPECT_GT(tokens.size(), 1u);
}

TEST_P(ProtocolTest, IsAliveAnswersStatusOkWithAnEmptyBody) {
    // is_alive replies with a bare status object, without Token or RAW, and the client's transport
    // must still accept that.
    const RawReply reply = raw(QStringLiteral("/is_alive.php"), QByteArray(), goodAuthorization());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.toStdString(), R"({"Status":"OK"})");
    // And the client's transport reads it as OK.
    EXPECT_TRUE(QCoro::waitFor(source_->query(QStringLiteral("is_alive.php"), QString())).isOk());
}

TEST_P(ProtocolTest, AWrongOrMissingCredentialGets401WithAnErrorEnvelope) {
    const struct {
        const char* what;
        std::optional<QByteArray> authorization;
        bool accepted;
    } cases[] = {
        {"no header", std::nullopt, false},
        {"wrong password", basic(QString::fromLatin1(kUser), QStringLiteral("nope")), false},
        {"wrong user", basic(QStringLiteral("other"), QString::fromLatin1(kPassword)), false},
        {"password with a suffix",
         basic(QString::fromLatin1(kUser), QString::fromLatin1(kPassword) + u'x'), false},
        {"empty credential", QByteArray("Basic "), false},
        {"not base64", QByteArray("Basic !!!!"), false},
        {"another scheme", QByteArray("Bearer ") + goodAuthorization().mid(6), false},
        {"scheme in lower case", QByteArray("basic ") + goodAuthorization().mid(6), true},
        {"the credential", goodAuthorization(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each credential is tried on a path that does not exist as well. The 401 there shows that
        // the credential is checked before the script is looked up, since a good credential on
        // that path gets a 404.
        for (const char* path : {"/is_alive.php", "/getbags.php", "/nothing.php"}) {
            const RawReply reply = raw(QString::fromLatin1(path), QByteArray(), c.authorization);
            if (c.accepted) {
                EXPECT_NE(reply.status, 401) << path;
                continue;
            }
            EXPECT_EQ(reply.status, 401) << path;
            const Json body = reply.json();
            ASSERT_TRUE(body.is_object()) << reply.body.toStdString();
            EXPECT_EQ(body["Status"], "ERROR");
            EXPECT_FALSE(body["Message"].get<std::string>().empty());
        }
    }
    // The client's transport sees the refusal as an ERROR reply.
    HttpDataSource stranger(baseUrl(), QStringLiteral("svc-user"), QStringLiteral("guess"));
    const Response refused =
        QCoro::waitFor(stranger.query(QStringLiteral("getbags.php"), QStringLiteral("{}")));
    EXPECT_EQ(refused.status, QStringLiteral("ERROR"));
}

TEST_P(ProtocolTest, AMalformedCallGetsAnErrorThatSaysWhatAndStoresNothing) {
    // The helper builds a correct envelope: a fixed token, and the payload scrambled with a Crypto
    // keyed by that token. Each case below breaks one layer: the HTTP body, the envelope, the
    // scrambling, the shape of the payload, the members of a record, the ids, and the since value.
    auto envelope = [](const QString& payload) {
        const QString token = QStringLiteral("[#0a1b2]");
        return Request{token, Crypto(token).encodeText(payload)}.toJsonString().toUtf8();
    };
    const struct {
        const char* what;
        const char* script;
        QByteArray body;
        // A non-zero ID names an existing record to update, so an id with no record behind it is
        // refused. In a list, one such record refuses the whole list, even though its first record
        // is correct.
        const char* message;  // a part of the expected "Message"
    } cases[] = {
        {"body not JSON", "setbag.php", "Token=1&RAW=2", "not a JSON envelope"},
        {"envelope is an array", "setbag.php", "[]", "malformed"},
        {"RAW missing", "setbag.php", R"({"Token":"[#00001]"})", "RAW"},
        {"Token not text", "setbag.php", R"({"Token":5,"RAW":""})", "Token"},
        {"Token empty", "setbag.php", R"({"Token":"","RAW":"abc"})", "empty \"Token\""},
        {"RAW does not unscramble", "setbag.php", R"({"Token":"[#00001]","RAW":"@@@@"})",
         "could not be unscrambled"},
        {"RAW scrambled with another token", "setbag.php",
         QByteArray(R"({"Token":"[#99999]","RAW":")") +
             Crypto(QStringLiteral("[#11111]")).encodeText(QStringLiteral("{}")).toUtf8() + "\"}",
         "could not be unscrambled"},
        {"payload not JSON", "setbag.php", envelope(QStringLiteral("Papier")), "not JSON"},
        {"object where an array is due", "setterms.php", envelope(QStringLiteral("{}")), "array"},
        {"array where an object is due", "setbag.php", envelope(QStringLiteral("[]")), "object"},
        {"required member missing", "setbag.php",
         envelope(QStringLiteral(
             R"({"ID":0,"Description":"x","Color":"#000","Order":1,"Timestamp":"2000-01-01 00:00:00"})")),
         "Name"},
        {"whole number as text", "setbag.php",
         envelope(QStringLiteral(
             R"({"ID":"0","Name":"a","Description":"x","Color":"#000","Order":1,"Timestamp":"2000-01-01 00:00:00"})")),
         "ID"},
        {"unknown id", "setbag.php",
         envelope(QStringLiteral(
             R"({"ID":77,"Name":"a","Description":"x","Color":"#000","Order":1,"Timestamp":"2000-01-01 00:00:00"})")),
         "does not exist"},
        {"one bad record in a list", "setterms.php",
         envelope(QStringLiteral(
             R"([{"ID":0,"Date":"2026-01-01 00:00:00","Timestamp":"2000-01-01 00:00:00"},{"ID":5,"Date":"2026-01-02 00:00:00","Timestamp":"2000-01-01 00:00:00"}])")),
         "does not exist"},
        {"since not a date-time", "getbags.php", envelope(QStringLiteral("yesterday")),
         "not a date-time"},
        {"since empty", "getbags.php", envelope(QString()), "not a date-time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RawReply reply =
            raw(u'/' + QString::fromLatin1(c.script), c.body, goodAuthorization());
        const Json body = reply.json();
        ASSERT_TRUE(body.is_object()) << reply.body.toStdString();
        EXPECT_EQ(body["Status"], "ERROR");
        const std::string message = body["Message"].get<std::string>();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Error replies leave Token and RAW empty, so no scrambled payload comes back with them.
        EXPECT_EQ(body["Token"], "");
        EXPECT_EQ(body["RAW"], "");
    }
    // Both lists are empty after all the cases, so no failed call stored anything, including the
    // correct first term of the refused list.
    EXPECT_EQ(since("getbags.php"), Json::array());
    EXPECT_EQ(since("getterms.php"), Json::array());
}

TEST_P(ProtocolTest, UnknownScriptsOtherVerbsAndOversizedCallsGetErrorEnvelopes) {
    // The script must sit directly under the base path and be called with POST, so a sub-folder or
    // GET gets 404, as an unknown name does. A body of 300 KiB is over the limit and gets 413.
    // Every one of these replies is still a JSON error envelope.
    const struct {
        const char* what;
        const char* path;
        QByteArray verb;
        QByteArray body;
        int status;
    } cases[] = {
        {"unknown script", "/getpasswords.php", "POST", "{}", 404},
        {"script in a sub-folder", "/x/getbags.php", "POST", "{}", 404},
        {"GET of a script", "/getbags.php", "GET", "", 404},
        {"body over the limit", "/setterms.php", "POST", QByteArray(300 * 1024, 'x'), 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RawReply reply =
            raw(QString::fromLatin1(c.path), c.body, goodAuthorization(), c.verb);
        EXPECT_EQ(reply.status, c.status);
        const Json body = reply.json();
        ASSERT_TRUE(body.is_object()) << reply.body.toStdString();
        EXPECT_EQ(body["Status"], "ERROR");
    }
}

TEST_P(ProtocolTest, APayloadThatInflatesBeyondTheLimitIsRefused) {
    // A megabyte and a half of one character compresses to a few kilobytes.
    const QString huge(1536 * 1024, u' ');
    // 1536 * 1024 spaces is 1,572,864 characters. The request body is small enough to pass the
    // size check, so the refusal must come from the length of the payload once it is unscrambled
    // and inflated.
    const Reply reply = call(QStringLiteral("setterms.php"), huge);
    EXPECT_EQ(reply.response.status, QStringLiteral("ERROR"));
    EXPECT_TRUE(reply.response.message.contains(QStringLiteral("too large")))
        << reply.response.message.toStdString();
}

TEST_P(ProtocolTest, TheBasePathPrefixesEveryScript) {
    // "api/v1" is normalised to "/api/v1/". The scripts then answer only under that prefix, and
    // the bare path gets 404.
    startServer("api/v1");
    EXPECT_EQ(raw(QStringLiteral("/api/v1/is_alive.php"), {}, goodAuthorization()).status, 200);
    EXPECT_EQ(raw(QStringLiteral("/is_alive.php"), {}, goodAuthorization()).status, 404);
    HttpDataSource source(baseUrl(QStringLiteral("/api/v1/")), QString::fromLatin1(kUser),
                          QString::fromLatin1(kPassword));
    const QString token = newToken();
    const Request request{token, Crypto(token).encodeText(QStringLiteral("2000-01-01 00:00:00"))};
    EXPECT_TRUE(
        QCoro::waitFor(source.query(QStringLiteral("getbags.php"), request.toJsonString())).isOk());
}

TEST_P(ProtocolTest, EveryRequestLogsOneLineWithoutPayloadTokenOrCredential) {
    const QString token = QStringLiteral("[#4c0de]");
    const QString payload = QStringLiteral(
        R"({"ID":0,"Name":"SecretName","Description":"d","Color":"#000","Order":1,"Timestamp":"2000-01-01 00:00:00"})");
    const Request request{token, Crypto(token).encodeText(payload)};
    raw(QStringLiteral("/setbag.php"), request.toJsonString().toUtf8(), goodAuthorization());
    // The four calls are: a good save; a body that is not an envelope, which still gets HTTP 200
    // with an ERROR reply; a wrong password, which gets 401; and an unknown path, which is logged
    // with "-" as its script.
    raw(QStringLiteral("/getbags.php"), "nonsense", goodAuthorization());
    raw(QStringLiteral("/getbags.php"), {},
        basic(QString::fromLatin1(kUser), QStringLiteral("wrong")));
    raw(QStringLiteral("/whatever"), {}, goodAuthorization());

    // A line is written once its reply has gone out, so the last one may still be on its way.
    std::vector<std::string> lines = logLines();
    // The wait is at most 1000 rounds of 5 ms, about 5 seconds, before the count of four is
    // required.
    for (int i = 0; i < 1000 && lines.size() < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lines = logLines();
    }
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> expected = {" setbag.php 200 OK ", " getbags.php 200 ERROR ",
                                               " getbags.php 401 ERROR ", " - 404 ERROR "};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(" ms"), std::string::npos) << lines[i];
        // No line may contain the record's name, the token, the start of the scrambled RAW, the
        // service password, the base64 credential or the wrong password sent by the third call.
        for (const std::string& secret :
             {std::string("SecretName"), token.toStdString(), request.raw.left(20).toStdString(),
              std::string(kPassword), goodAuthorization().mid(6).toStdString(),
              std::string("wrong")})
            EXPECT_EQ(lines[i].find(secret), std::string::npos) << lines[i];
    }
}

TEST_P(ProtocolTest, ASecondServerCannotTakeAPortInUse) {
    ServerOptions options;
    // The port is the one the fixture's running server already holds, and the log function
    // discards output to keep the test output quiet.
    options.port = port_;
    options.log = [](const std::string&) {};
    ScheduleServer second(*store_, options);
    // bind must throw instead of sharing the port, and the first server must keep answering
    // afterwards.
    EXPECT_THROW(second.bind(), std::runtime_error);
    EXPECT_EQ(raw(QStringLiteral("/is_alive.php"), {}, goodAuthorization()).status, 200);
}

VARN_BOTH_BACKENDS(ProtocolTest);

}  // namespace

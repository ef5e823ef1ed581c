/*
 * Drives RemoteRepository against a scripted envelope service through a real HttpDataSource. For
 * each call it checks the script posted to, the exact payload text, the token and scrambled RAW in
 * the body, and how the reply is decoded. Helper templates turn a repository task into a list of
 * record ids and build records and JSON arrays from ids. One OperationCase per call lets a single
 * loop cover all of them. Failures are read through failureOf, which runs a task and returns the
 * RepositoryError message it ended with.
 */
#include "app/repositories/remote/remote_repository.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "jux_common/classes/core/crypto.h"
#include "support/envelope_service.h"
#include "support/run_task.h"

using namespace std::chrono_literals;
using Answer = EnvelopeService::Answer;
using Reply = TestHttpServer::Reply;

namespace {

// Takes the task by reference so callers can keep a named task variable. runTask consumes it by
// move, so a task passed here must not be run again.
template <class T>
T run(QCoro::Task<T>& task) {
    return runTask(std::move(task));
}

// The message of the RepositoryError that `task` ends with; a failure of the test when it ends
// otherwise.
template <class T>
QString failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const RepositoryError& error) {
        return error.message;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a RepositoryError: " << other.what();
        return {};
    }
    // Reached only when the task finished without throwing at all.
    ADD_FAILURE() << "no error";
    return {};
}

// The text of whatever `f` throws.
QString textOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    // An empty result means `f` threw nothing, which cannot be told apart from an exception with
    // empty text.
    return {};
}

// The text of the parser's failure on `text`.
QString parseFailure(const char* text) {
    // The returned text serves as an expected message, so the tests follow the parser's own
    // wording instead of hard-coding it. Reaching ADD_FAILURE means the text did parse.
    return textOf([text] {
        const Json parsed = Json::parse(std::string(text));
        ADD_FAILURE() << "parsed: " << parsed.dump();
    });
}

// Reduces a list result to its records' ids in the order given, so results of any record type
// compare as plain vectors.
template <class R>
QCoro::Task<std::vector<int64_t>> idsOf(QCoro::Task<RecordList<R>> task) {
    const RecordList<R> records = co_await task;
    std::vector<int64_t> ids;
    for (const auto& record : records) ids.push_back(record->id);
    co_return ids;
}

template <class R>
QCoro::Task<std::vector<int64_t>> idOf(QCoro::Task<RecordPtr<R>> task) {
    const RecordPtr<R> record = co_await task;
    co_return std::vector<int64_t>{record->id};
}

// Default-initialises an R and sets only its id, so two records built this way differ only in id.
template <class R>
RecordPtr<R> record(int64_t id) {
    R r{};
    r.id = id;
    return std::make_shared<const R>(r);
}

// Each id becomes a record's toJson, so the array looks like a service reply. For example,
// jsonOf<Bag>({7, 3, 11}) gives three Bag objects in that order.
template <class R>
Json jsonOf(std::initializer_list<int64_t> ids) {
    Json array = Json::array();
    for (int64_t id : ids) array.push_back(record<R>(id)->toJson());
    return array;
}

template <class R>
QString dumped(const Json& json) {
    return QString::fromStdString(record_json::dump(json));
}

// kSince and kSinceText must describe the same moment, because the tests expect the DateTime to
// travel as exactly that text.
const DateTime kSince = DateTime::local(2024, 2, 1, 10, 15, 0);
const QString kSinceText = QStringLiteral("2024-02-01 10:15:00");

// One row of the table: a name for the trace, the script path, the payload text the repository
// must send, the payload the service answers with, a callable that runs the operation and yields
// ids, and the ids expected back.
struct OperationCase {
    const char* name;
    QString path;
    QString sentPayload;
    Json replyPayload;
    std::function<QCoro::Task<std::vector<int64_t>>(RemoteRepository&)> run;
    std::vector<int64_t> resultIds;
};

// Every envelope call: its script, the exact payload text it sends, and the records it makes of
// the service's reply, in the reply's order.
template <class R>
OperationCase getCase(const char* name, const char* path,
                      QCoro::Task<RecordList<R>> (RemoteRepository::*get)(DateTime)) {
    // A getter sends the bare since text and gets back three records. The ids 7, 3, 11 are out of
    // order, so a result sorted by id would fail the comparison.
    return {name,
            QString::fromLatin1(path),
            kSinceText,
            jsonOf<R>({7, 3, 11}),
            [get](RemoteRepository& remote) { return idsOf<R>((remote.*get)(kSince)); },
            {7, 3, 11}};
}

template <class R>
OperationCase setOneCase(const char* name, const char* path,
                         QCoro::Task<RecordPtr<R>> (RemoteRepository::*set)(RecordPtr<R>)) {
    // Sends a record with id 0 and answers with id 42. Expecting {42} shows the result is built
    // from the reply, not echoed from the record sent.
    const RecordPtr<R> sent = record<R>(0);
    return {name,
            QString::fromLatin1(path),
            QString::fromStdString(record_json::dump(sent->toJson())),
            record<R>(42)->toJson(),
            [set, sent](RemoteRepository& remote) { return idOf<R>((remote.*set)(sent)); },
            {42}};
}

template <class R>
OperationCase setListCase(const char* name, const char* path,
                          QCoro::Task<RecordList<R>> (RemoteRepository::*set)(RecordList<R>)) {
    // Sends ids 0 and 5 and answers with 12 and 5. The first id differs between request and reply,
    // so the result has to come from the reply.
    const RecordList<R> sent{record<R>(0), record<R>(5)};
    return {name,
            QString::fromLatin1(path),
            QString::fromStdString(record_json::dump(recordsToJson(sent))),
            jsonOf<R>({12, 5}),
            [set, sent](RemoteRepository& remote) { return idsOf<R>((remote.*set)(sent)); },
            {12, 5}};
}

std::vector<OperationCase> allOperations() {
    using RR = RemoteRepository;
    // Eighteen rows in all. login and registerUser reuse the single-User shape under their own
    // scripts.
    return {
        getCase<Bag>("getBags", "getbags.php", &RR::getBags),
        getCase<Fraction>("getFractions", "getfractions.php", &RR::getFractions),
        getCase<Location>("getLocations", "getlocations.php", &RR::getLocations),
        getCase<LocationBagFraction>("getLocationBagFractions", "getlocationbagfractions.php",
                                     &RR::getLocationBagFractions),
        getCase<LocationBagTerm>("getLocationBagTerms", "getlocationbagterms.php",
                                 &RR::getLocationBagTerms),
        getCase<Term>("getTerms", "getterms.php", &RR::getTerms),
        getCase<User>("getUsers", "getusers.php", &RR::getUsers),
        getCase<Confirmation>("getConfirmations", "getconfirmations.php", &RR::getConfirmations),
        setOneCase<Bag>("setBag", "setbag.php", &RR::setBag),
        setOneCase<Fraction>("setFraction", "setfraction.php", &RR::setFraction),
        setOneCase<Location>("setLocation", "setlocation.php", &RR::setLocation),
        setOneCase<User>("setUser", "setuser.php", &RR::setUser),
        setOneCase<Confirmation>("setConfirmation", "setconfirmation.php", &RR::setConfirmation),
        setListCase<LocationBagFraction>("setLocationBagFractions", "setlocationbagfractions.php",
                                         &RR::setLocationBagFractions),
        setListCase<LocationBagTerm>("setLocationBagTerms", "setlocationbagterms.php",
                                     &RR::setLocationBagTerms),
        setListCase<Term>("setTerms", "setterms.php", &RR::setTerms),
        setOneCase<User>("login", "l.php", &RR::login),
        setOneCase<User>("registerUser", "r.php", &RR::registerUser),
    };
}

// Members initialise top to bottom, so the transport is built only after the service listens and
// its base URL names the port. The repository is then built over that transport. Moving
// `listening` below `source` would give the transport a URL without the listening port.
class RemoteRepositoryTest : public ::testing::Test {
  protected:
    EnvelopeService service;
    // Listening before the transport takes the base URL, which names the port.
    bool listening = service.listen();
    HttpDataSource source{service.baseUrl(), QStringLiteral("u"), QStringLiteral("p")};
    RemoteRepository remote{source};
};

// A token is "[#", five lowercase hex digits and "]", with nothing before or after.
const QRegularExpression kTokenForm(QStringLiteral("^\\[#[0-9a-f]{5}\\]$"));

// For each row, clears the recorded calls and scripts an OK answer on that row's path before
// running the operation. It then checks for exactly one call with the right path, payload, token
// form and body. SCOPED_TRACE names the row that fails.
TEST_F(RemoteRepositoryTest, EveryCallPostsItsPayloadToItsScriptAndDecodesTheReplyInOrder) {
    ASSERT_TRUE(listening);
    const auto cases = allOperations();
    ASSERT_EQ(cases.size(), 18u);  // with isAlive, the nineteen scripts
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearCalls();
        service.answer(c.path, Answer::ok(c.replyPayload));
        auto task = c.run(remote);
        EXPECT_EQ(run(task), c.resultIds);

        ASSERT_EQ(service.calls().size(), 1u);
        const EnvelopeService::Call& call = service.calls().front();
        EXPECT_EQ(call.path, c.path);
        EXPECT_EQ(call.payload, c.sentPayload);
        EXPECT_TRUE(kTokenForm.match(call.token).hasMatch()) << call.token.toStdString();
        // The body is the envelope and nothing else: {"Token":...,"RAW":...}.
        EXPECT_EQ(QString::fromUtf8(call.body), Request({call.token, call.raw}).toJsonString());
        // The payload was scrambled with the request's own token.
        EXPECT_EQ(call.raw.isEmpty(), false);
        // Together with the previous check, this rules out a RAW that is empty or is the plain
        // payload.
        EXPECT_NE(call.raw, c.sentPayload);
    }
}

// The first call checks that the since value goes out as exactly the date-time text. The second
// checks that a date without a time part is formatted with 00:00:00.
TEST_F(RemoteRepositoryTest, SinceTravelsAsTheBareDateTimeTextScrambled) {
    service.answer(QStringLiteral("getterms.php"), Answer::ok(Json::array()));
    auto task = remote.getTerms(kSince);
    EXPECT_TRUE(run(task).empty());
    const auto call = service.calls().front();
    EXPECT_EQ(call.payload, QStringLiteral("2024-02-01 10:15:00"));
    // The default change time of an empty kind goes out the same way.
    auto first = remote.getTerms(DateTime::local(2000, 1, 1));
    run(first);
    EXPECT_EQ(service.calls().back().payload, QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(RemoteRepositoryTest, RecordsGoOutCompactWithLettersBeyondAsciiAsTheyAre) {
    Bag bag{};
    bag.name = QStringLiteral("Żółty worek");
    bag.description = QStringLiteral("metale i tworzywa \"sztuczne\"");
    bag.color = QStringLiteral("ffd700");
    bag.order = 2;
    bag.timestamp = DateTime::local(2024, 5, 1, 12, 0, 0);
    service.answer(QStringLiteral("setbag.php"), Answer::ok(record<Bag>(9)->toJson()));
    auto task = remote.setBag(std::make_shared<const Bag>(bag));
    EXPECT_EQ(run(task)->id, 9);
    EXPECT_EQ(service.calls().front().payload,
              QStringLiteral(R"({"ID":0,"Name":"Żółty worek","Description":"metale i tworzywa )"
                             R"(\"sztuczne\"","Color":"ffd700","Order":2,"Deleted":0,)"
                             R"("Timestamp":"2024-05-01 12:00:00"})"));
}

// The sent record has id 0 and a default timestamp. Matching id 77 and the service's timestamp
// shows the result is decoded from the reply.
TEST_F(RemoteRepositoryTest, TheResultIsTheRecordTheServiceSentBack) {
    Confirmation saved{};
    saved.id = 77;
    saved.timestamp = DateTime::local(2024, 6, 2, 8, 30, 0);
    service.answer(QStringLiteral("setconfirmation.php"), Answer::ok(saved.toJson()));
    auto task = remote.setConfirmation(record<Confirmation>(0));
    const RecordPtr<Confirmation> result = run(task);
    EXPECT_EQ(result->id, 77);
    EXPECT_TRUE(result->timestamp.isAtSameMomentAs(saved.timestamp));
}

// Two checks: eight real calls must record at least seven distinct tokens, and 2000 direct draws
// must each match the form. With 2^20 values, 2000 draws are expected to repeat about
// 2000·1999/2/1048576 ≈ 1.9 times, so requiring more than 1990 distinct tokens leaves wide room.
TEST_F(RemoteRepositoryTest, EveryMessageHasAFreshToken) {
    service.answer(QStringLiteral("getbags.php"), Answer::ok(Json::array()));
    QSet<QString> tokens;
    for (int i = 0; i < 8; ++i) {
        auto task = remote.getBags(kSince);
        run(task);
        tokens.insert(service.calls().back().token);
    }
    // Eight draws of 20 bits: a repeat would be a one-in-thousands event.
    EXPECT_GE(tokens.size(), 7);

    QSet<QString> many;
    for (int i = 0; i < 2000; ++i) {
        const QString token = RemoteRepository::newToken();
        ASSERT_TRUE(kTokenForm.match(token).hasMatch()) << token.toStdString();
        many.insert(token);
    }
    EXPECT_GT(many.size(), 1990);
}

TEST_F(RemoteRepositoryTest, TheReplyIsReadWithTheRepliesOwnToken) {
    // The service keys its reply with a token of its own choosing.
    service.on(QStringLiteral("getbags.php"), [](const EnvelopeService::Call& call) {
        Answer answer = Answer::ok(jsonOf<Bag>({4}));
        answer.token = call.token == QStringLiteral("[#00001]") ? QStringLiteral("[#00002]")
                                                                : QStringLiteral("[#00001]");
        return answer;
    });
    auto good = remote.getBags(kSince);
    EXPECT_EQ(run(good).size(), 1u);

    // A reply scrambled with the request's token but naming another one does not decode.
    service.on(QStringLiteral("getbags.php"), [](const EnvelopeService::Call& call) {
        Answer answer;
        answer.token = QStringLiteral("[#fffff]");
        answer.raw = Crypto(call.token).encodeText(QStringLiteral("[]"));
        return answer;
    });
    EXPECT_FALSE(failureOf(remote.getBags(kSince)).isEmpty());
}

// Status must equal "OK" exactly, so lowercase "ok" and a trailing space are both refusals. The
// message comes back exactly as sent, even when it is empty or has spaces and a line break.
TEST_F(RemoteRepositoryTest, AStatusOtherThanOkPassesTheServicesMessageOnUnchanged) {
    const std::vector<std::pair<QString, QString>> refusals = {
        {QStringLiteral("ERROR"), QStringLiteral("Nieprawidłowy login lub hasło!")},
        {QStringLiteral("ERROR"), QString()},
        {QStringLiteral("FAIL"), QStringLiteral("  spaces and\na line break  ")},
        {QStringLiteral("ok"), QStringLiteral("status is case-sensitive")},
        {QStringLiteral("OK "), QStringLiteral("and exact")},
    };
    for (const auto& [status, message] : refusals) {
        SCOPED_TRACE(status.toStdString() + " / " + message.toStdString());
        Answer answer = Answer::refuse(status, message);
        // A valid empty-array payload is set, so the failure can come only from the status.
        answer.payload = QStringLiteral("[]");
        service.answer(QStringLiteral("l.php"), answer);
        EXPECT_EQ(failureOf(remote.login(record<User>(0))), message);
    }
}

// The expected texts are taken from the parser and from recordsFromJson themselves, so the
// repository must pass those errors on unchanged. An empty expected text means only a non-empty
// message is required.
TEST_F(RemoteRepositoryTest, PayloadFailuresCarryTheFailuresText) {
    const QString notJson = parseFailure("");
    const QString garbage = parseFailure("Zapisano");
    struct Case {
        const char* name;
        Answer answer;
        QString expected;  // empty: any non-empty text
    };
    // The token is cleared after Answer::ok, so the reply names no token for unscrambling. The
    // expected text is the Crypto configuration message.
    Answer emptyToken = Answer::ok(QStringLiteral("[]"));
    emptyToken.token = QString();
    emptyToken.raw = QStringLiteral("H4sI");
    Answer damaged;
    // This RAW is not scrambled output. It and an empty RAW are both expected to fail with the
    // same text as parsing an empty string.
    damaged.raw = QStringLiteral("!!!not scrambled!!!");
    Answer missingRaw;
    missingRaw.raw = QString();
    const std::vector<Case> cases = {
        {"an empty reply token", emptyToken, QStringLiteral("Invalid Crypto configuration!")},
        {"a RAW that does not unscramble", damaged, notJson},
        {"no RAW at all", missingRaw, notJson},
        {"a payload that is not JSON", Answer::ok(QStringLiteral("Zapisano")), garbage},
        {"an object where an array is due", Answer::ok(Json::object()),
         textOf([] { recordsFromJson<Bag>(Json::object()); })},
        {"an element that is not an object", Answer::ok(Json::parse("[1]")),
         textOf([] { recordsFromJson<Bag>(Json::parse("[1]")); })},
        {"a member of the wrong type", Answer::ok(Json::parse(R"([{"ID":"1"}])")),
         textOf([] { recordsFromJson<Bag>(Json::parse(R"([{"ID":"1"}])")); })},
        {"null", Answer::ok(QStringLiteral("null")), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(QStringLiteral("getbags.php"), c.answer);
        const QString message = failureOf(remote.getBags(kSince));
        EXPECT_FALSE(message.isEmpty());
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(message, c.expected);
        }
    }
    // A single-record call demands an object.
    service.answer(QStringLiteral("setbag.php"), Answer::ok(Json::array()));
    EXPECT_EQ(failureOf(remote.setBag(record<Bag>(0))),
              textOf([] { Bag::fromJson(Json::array()); }));
}

// A "[]" reply gives an empty list. Sending an empty list to setTerms puts "[]" on the wire as its
// payload.
TEST_F(RemoteRepositoryTest, AnEmptyArrayIsAnEmptyList) {
    service.answer(QStringLiteral("getconfirmations.php"), Answer::ok(QStringLiteral("[]")));
    auto task = remote.getConfirmations(kSince);
    EXPECT_TRUE(run(task).empty());
    service.answer(QStringLiteral("setterms.php"), Answer::ok(QStringLiteral("[]")));
    auto set = remote.setTerms({});
    EXPECT_TRUE(run(set).empty());
    EXPECT_EQ(service.calls().back().payload, QStringLiteral("[]"));
}

// Covers four transport failures. A 300 ms limit against a 3 s delay gives timeoutMessage(). A
// body cut after 10 bytes and an envelope without Status only need some message. A closed server
// must give the socket's own text.
TEST_F(RemoteRepositoryTest, TransportFailuresArriveWithTheTransportsMessage) {
    HttpDataSource quick(service.baseUrl(), QStringLiteral("u"), QStringLiteral("p"), 300ms);
    RemoteRepository impatient(quick);
    Reply late = Reply::json(EnvelopeService::envelope(Answer::ok(QStringLiteral("[]"))));
    late.delayBeforeHeaders = 3s;
    service.answer(QStringLiteral("getbags.php"), Answer::reply(late));
    EXPECT_EQ(failureOf(impatient.getBags(kSince)), HttpDataSource::timeoutMessage());

    Reply cut = Reply::json(EnvelopeService::envelope(Answer::ok(QStringLiteral("[]"))));
    cut.cutAfterBodyBytes = 10;
    service.answer(QStringLiteral("getbags.php"), Answer::reply(cut));
    EXPECT_FALSE(failureOf(remote.getBags(kSince)).isEmpty());

    service.answer(QStringLiteral("getbags.php"),
                   Answer::reply(Reply::json(R"({"Message":"no status"})")));
    EXPECT_FALSE(failureOf(remote.getBags(kSince)).isEmpty());

    // Nobody listening: the socket's own text.
    const QString url = service.baseUrl();
    service.server().close();
    HttpDataSource closed(url, QStringLiteral("u"), QStringLiteral("p"));
    RemoteRepository nobody(closed);
    auto direct = closed.query(QStringLiteral("getbags.php"), QStringLiteral("{}"));
    const QString refused = QCoro::waitFor(direct).message;
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_EQ(failureOf(nobody.getBags(kSince)), refused);
}

// isAlive posts an empty body to is_alive.php. Every failure (service down, unparsable JSON, no
// status, HTTP 500, timeout, closed server) comes back as false rather than an exception.
TEST_F(RemoteRepositoryTest, IsAlivePostsAnEmptyBodyAndNeverFails) {
    auto up = remote.isAlive();
    EXPECT_TRUE(run(up));
    ASSERT_EQ(service.calls().size(), 1u);
    EXPECT_EQ(service.calls().front().path, QStringLiteral("is_alive.php"));
    EXPECT_TRUE(service.calls().front().body.isEmpty());

    service.setAlive(false);
    auto down = remote.isAlive();
    EXPECT_FALSE(run(down));

    for (Reply reply : {Reply::json("not json"), Reply::json(R"({"Message":"x"})"),
                        Reply::withBody(500, "text/html", "<h1>500</h1>")}) {
        service.answer(QStringLiteral("is_alive.php"), Answer::reply(reply));
        auto task = remote.isAlive();
        EXPECT_FALSE(run(task));
    }

    HttpDataSource quick(service.baseUrl(), QStringLiteral("u"), QStringLiteral("p"), 300ms);
    RemoteRepository impatient(quick);
    Reply late = Reply::json(R"({"Status":"OK"})");
    late.delayBeforeHeaders = 3s;
    service.answer(QStringLiteral("is_alive.php"), Answer::reply(late));
    auto slow = impatient.isAlive();
    EXPECT_FALSE(run(slow));

    service.server().close();
    auto gone = remote.isAlive();
    EXPECT_FALSE(run(gone));
}

// A null record, alone or inside a list, throws invalid_argument before any request, so the
// service records no call.
TEST_F(RemoteRepositoryTest, AMissingRecordIsTheCallersMistakeAndSendsNothing) {
    EXPECT_THROW(runTask(remote.setBag(nullptr)), std::invalid_argument);
    EXPECT_THROW(runTask(remote.setTerms({record<Term>(1), nullptr})), std::invalid_argument);
    EXPECT_TRUE(service.calls().empty());
}

// Both tasks are created before either is run. Each result must hold only its own reply's ids, so
// the two replies are not mixed up.
TEST_F(RemoteRepositoryTest, CallsUnderWayAtOnceKeepTheirOwnTokensAndReplies) {
    service.answer(QStringLiteral("getbags.php"), Answer::ok(jsonOf<Bag>({1, 2})));
    service.answer(QStringLiteral("getterms.php"), Answer::ok(jsonOf<Term>({3})));
    auto bags = idsOf<Bag>(remote.getBags(kSince));
    auto terms = idsOf<Term>(remote.getTerms(kSince));
    EXPECT_EQ(run(bags), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(run(terms), (std::vector<int64_t>{3}));
}

}  // namespace

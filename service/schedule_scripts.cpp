/*
 * Turns one script call into a reply envelope. answer() rejects unknown names, decodes the Request
 * envelope and checks its token, then bounds the inflated size of RAW before decoding it with a
 * cipher built from that token, and passes the payload text to handle(). handle() picks a
 * ScheduleStore read, write, login or registration by script name, using the helpers here to turn
 * the payload into a date-time or records and the store's result back into JSON text. The reply
 * payload is scrambled with a newly drawn token, and each kind of exception is mapped to an ERROR
 * envelope with its own HTTP status.
 */
#include "service/schedule_scripts.h"

#include <zlib.h>

#include <QRandomGenerator>
#include <array>
#include <utility>

#include "app/models/request.h"
#include "app/models/response.h"
#include "jux_common/classes/core/crypto.h"
#include "service/record_table.h"
#include "service/schedule_store.h"

namespace {

// isScript() scans this list, so any other name gets 404 before the body is read. Every entry
// except is_alive.php, which answer() serves itself, needs a branch in handle(); otherwise a call
// to it ends in the "Unknown script." ServiceError.
constexpr std::array kScripts = {
    std::string_view("is_alive.php"),
    std::string_view("getbags.php"),
    std::string_view("getfractions.php"),
    std::string_view("getlocations.php"),
    std::string_view("getlocationbagfractions.php"),
    std::string_view("getlocationbagterms.php"),
    std::string_view("getterms.php"),
    std::string_view("getusers.php"),
    std::string_view("getconfirmations.php"),
    std::string_view("setbag.php"),
    std::string_view("setfraction.php"),
    std::string_view("setlocation.php"),
    std::string_view("setuser.php"),
    std::string_view("setconfirmation.php"),
    std::string_view("setlocationbagfractions.php"),
    std::string_view("setlocationbagterms.php"),
    std::string_view("setterms.php"),
    std::string_view("l.php"),
    std::string_view("r.php"),
};

// Longer tokens are refused: a token is a short key, and the cipher's key table grows with it.
constexpr qsizetype kMaxTokenLength = 64;

// Draws a value below 2^20, the first number that would need a sixth hexadecimal digit, and
// zero-pads it to five lowercase digits; 0x3a7 becomes "[#003a7]".
QString freshToken() {
    const quint32 value = QRandomGenerator::system()->bounded(1u << 20);
    return QStringLiteral("[#%1]").arg(value, 5, 16, QLatin1Char('0'));
}

// A short quotation of a payload for an error message.
QString quote(const QString& text) {
    // A payload of 100 characters is cut to its first 40 plus "...", which gives 43 characters
    // between the quotes.
    constexpr qsizetype kLimit = 40;
    return u'"' + (text.size() > kLimit ? text.left(kLimit) + QStringLiteral("...") : text) + u'"';
}

// How many bytes the gzip member inside a RAW text inflates to, counted without keeping them,
// up to `limit` + 1. Run before the real decoding so that a small, highly compressed payload
// cannot make the service inflate gigabytes.
qsizetype inflatedSize(const QByteArray& member, qsizetype limit) {
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer. If setup fails, the function
    // returns 0.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return 0;
    // zlib's next_in is not const in its API, although inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.constData()));
    stream.avail_in = static_cast<uInt>(member.size());
    // Every round overwrites the same 16 KiB buffer, and only the count of bytes produced is kept,
    // so memory stays constant whatever the member inflates to.
    std::array<Bytef, 16384> sink{};
    qsizetype total = 0;
    int result = Z_OK;
    // The loop ends at stream end, on any zlib error, or once the count passes limit. With the 32
    // MiB default, it stops after the first round that takes the total past 33554432 bytes.
    while (result == Z_OK && total <= limit) {
        stream.next_out = sink.data();
        stream.avail_out = static_cast<uInt>(sink.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // The bytes produced this round are the buffer size minus the space inflate left free.
        total += static_cast<qsizetype>(sink.size() - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    // Frees zlib's internal state on every path after a successful init.
    inflateEnd(&stream);
    return total;
}

// Any parse failure becomes a ServiceError that names the form the script expected, rather than
// passing on the parser's message.
Json parsePayload(const QString& payload, const char* expected) {
    try {
        return Json::parse(payload.toStdString());
    } catch (const Json::exception&) {
        throw ServiceError(
            QStringLiteral("The payload is not JSON (expected %1).").arg(QLatin1String(expected)));
    }
}

// Only JSON syntax is checked here. A valid array or other non-object fails later in R::fromJson,
// whose decode message goes to the client.
template <class R>
RecordPtr<R> oneRecord(const QString& payload) {
    const Json json = parsePayload(payload, "a JSON object");
    try {
        return std::make_shared<const R>(R::fromJson(json));
    } catch (const RecordDecodeError& error) {
        throw ServiceError(QString::fromStdString(error.what()));
    }
}

// Decodes the whole array with recordsFromJson. The first record that fails to decode turns the
// call into a ServiceError, so nothing is saved.
template <class R>
RecordList<R> recordList(const QString& payload) {
    const Json json = parsePayload(payload, "a JSON array");
    try {
        return recordsFromJson<R>(json);
    } catch (const RecordDecodeError& error) {
        throw ServiceError(QString::fromStdString(error.what()));
    }
}

// This is the get scripts' cursor. A text that DateTime::tryParse rejects is quoted back, cut to
// 40 characters.
DateTime since(const QString& payload) {
    const auto parsed = DateTime::tryParse(payload);
    if (!parsed)
        throw ServiceError(
            QStringLiteral("The payload is not a date-time text: %1.").arg(quote(payload)));
    return *parsed;
}

template <class R>
QString listText(const RecordList<R>& records) {
    return QString::fromStdString(record_json::dump(recordsToJson(records)));
}

template <class R>
QString recordText(const R& record) {
    return QString::fromStdString(record_json::dump(record.toJson()));
}

}  // namespace

// Only a reference is kept, so the store must outlive this object.
ScheduleScripts::ScheduleScripts(ScheduleStore& store, qsizetype maxPayloadBytes)
    : store_(store), maxPayloadBytes_(maxPayloadBytes) {}

bool ScheduleScripts::isScript(std::string_view name) {
    for (const auto script : kScripts)
        if (script == name) return true;
    return false;
}

// Token and RAW are left empty, so an error reply carries nothing to unscramble.
std::string ScheduleScripts::errorBody(const QString& message) {
    return record_json::dump(Response{QStringLiteral("ERROR"), message, {}, {}}.toJson());
}

ScriptAnswer ScheduleScripts::answer(std::string_view script, const std::string& body) const {
    // The name is checked before the body is parsed, so an unknown script costs no decoding.
    if (!isScript(script)) return {404, errorBody(QStringLiteral("Unknown script.")), "ERROR"};
    // This fixed, unscrambled body needs no envelope or token.
    if (script == "is_alive.php") return {200, R"({"Status":"OK"})", "OK"};

    try {
        Request request;
        // The inner try separates JSON syntax errors from a well-formed but malformed envelope, so
        // the message tells the client which.
        try {
            request = Request::fromJson(Json::parse(body));
        } catch (const Json::exception&) {
            throw ServiceError(QStringLiteral("The request is not a JSON envelope."));
        } catch (const RecordDecodeError& error) {
            throw ServiceError(QStringLiteral("The request envelope is malformed: %1")
                                   .arg(QString::fromStdString(error.what())));
        }
        // Refused before Crypto is built from it.
        if (request.token.isEmpty())
            throw ServiceError(QStringLiteral("The request envelope has an empty \"Token\"."));
        if (request.token.size() > kMaxTokenLength)
            throw ServiceError(QStringLiteral("The request envelope's \"Token\" is too long."));

        const Crypto requestCipher(request.token);
        QString payload;
        // An empty RAW skips decoding and passes an empty payload to handle().
        if (!request.raw.isEmpty()) {
            // This repeats the unscrambling and does a strict base64 decode to reach the gzip
            // member that inflatedSize measures. If the base64 decode fails, the size check is
            // skipped and decodeText below decides.
            const auto member = QByteArray::fromBase64Encoding(
                requestCipher.unscramble(request.raw), QByteArray::AbortOnBase64DecodingErrors);
            // inflatedSize stops just past the limit, so it returns more than maxPayloadBytes_
            // exactly when the member inflates beyond it.
            if (member && inflatedSize(member.decoded, maxPayloadBytes_) > maxPayloadBytes_)
                throw ServiceError(QStringLiteral("The payload is too large."));
            // decodeText reports failure with an empty text, which is why an empty result is
            // refused.
            payload = requestCipher.decodeText(request.raw);
            if (payload.isEmpty())
                throw ServiceError(QStringLiteral(
                    "The payload (\"RAW\") could not be unscrambled and decompressed with the "
                    "request's token."));
        }

        const QString replyText = handle(script, payload);
        // Each reply gets its own token, unrelated to the request's.
        const QString token = freshToken();
        const Response reply{QStringLiteral("OK"), QString(), token,
                             Crypto(token).encodeText(replyText)};
        return {200, record_json::dump(reply.toJson()), "OK"};
    } catch (const ServiceError& error) {
        // The call did reach the service, so HTTP stays 200, and only the envelope's Status says
        // ERROR.
        return {200, errorBody(error.message), "ERROR"};
    } catch (const StorageError& error) {
        if (onStorageError) onStorageError(error.what());
        // Discards this thread's connection after a database failure. The next connection() call
        // on the thread then finds no connection under its name and opens a new one.
        store_.dropThreadConnection();
        return {500, errorBody(QStringLiteral("The service could not read or store the data.")),
                "ERROR"};
    } catch (const std::exception& error) {
        // Nothing else is expected here; whatever it is stays in the log, not in the reply.
        if (onStorageError) onStorageError(std::string("unexpected failure: ") + error.what());
        return {500, errorBody(QStringLiteral("The service failed.")), "ERROR"};
    }
}

// Read scripts pass the parsed cursor to changedSince. Write scripts decode one record or a list
// and return what save() stored, with assigned IDs and timestamps. StorageError and ServiceError
// propagate to answer().
QString ScheduleScripts::handle(std::string_view script, const QString& payload) const {
    ScheduleStore& store = store_;
    // Returns the records whose timestamp is strictly after the cursor.
    if (script == "getbags.php") return listText(store.changedSince<Bag>(since(payload)));
    if (script == "getfractions.php") return listText(store.changedSince<Fraction>(since(payload)));
    if (script == "getlocations.php") return listText(store.changedSince<Location>(since(payload)));
    if (script == "getlocationbagfractions.php")
        return listText(store.changedSince<LocationBagFraction>(since(payload)));
    if (script == "getlocationbagterms.php")
        return listText(store.changedSince<LocationBagTerm>(since(payload)));
    if (script == "getterms.php") return listText(store.changedSince<Term>(since(payload)));
    if (script == "getusers.php") return listText(store.changedSince<User>(since(payload)));
    if (script == "getconfirmations.php")
        return listText(store.changedSince<Confirmation>(since(payload)));

    // A single record is saved as a one-element batch, and element 0 of the result is that record
    // as stored.
    if (script == "setbag.php") return recordText(*store.save<Bag>({oneRecord<Bag>(payload)})[0]);
    if (script == "setfraction.php")
        return recordText(*store.save<Fraction>({oneRecord<Fraction>(payload)})[0]);
    if (script == "setlocation.php")
        return recordText(*store.save<Location>({oneRecord<Location>(payload)})[0]);
    if (script == "setuser.php")
        return recordText(*store.save<User>({oneRecord<User>(payload)})[0]);
    if (script == "setconfirmation.php")
        return recordText(*store.save<Confirmation>({oneRecord<Confirmation>(payload)})[0]);
    // The list scripts save the whole array in one transaction, so one refused record leaves
    // nothing stored.
    if (script == "setlocationbagfractions.php")
        return listText(store.save<LocationBagFraction>(recordList<LocationBagFraction>(payload)));
    if (script == "setlocationbagterms.php")
        return listText(store.save<LocationBagTerm>(recordList<LocationBagTerm>(payload)));
    if (script == "setterms.php") return listText(store.save<Term>(recordList<Term>(payload)));

    // A failed login returns a User that carries only the attempt's e-mail.
    if (script == "l.php") return recordText(store.login(*oneRecord<User>(payload)));
    if (script == "r.php") return recordText(store.registerUser(*oneRecord<User>(payload)));
    // Reached only by a name in kScripts that has no branch above.
    throw ServiceError(QStringLiteral("Unknown script."));
}

// ScheduleScripts: what the service answers to each of its scripts, apart from HTTP.
//
// A call is the script's name ("getbags.php") and the request body. The answer is the HTTP
// status and the JSON text of the reply envelope {"Status","Message","Token","RAW"}:
//  - "is_alive.php" answers {"Status":"OK"} whatever the body.
//  - Every other script expects the Request envelope {"Token","RAW"}, whose RAW is the payload
//    scrambled with the token (Crypto.encodeText). The reply's payload is scrambled with a
//    fresh token of the same form as the client's ("[#" five hexadecimal digits "]"), which
//    travels in the reply's "Token".
//  - The get scripts take a date-time text and answer a JSON array of the kind's records
//    changed after it; the set scripts take a record (or an array of records) and answer what
//    was saved; "l.php" logs in and "r.php" registers (see ScheduleStore).
//  - Whatever is wrong with a call (an envelope that is not JSON or lacks a member, a payload
//    that does not unscramble or is too large once inflated, a payload that is not the
//    expected form, a refused write) gives "Status" "ERROR" with a message that says what,
//    and nothing is stored. A database failure gives "ERROR" with a fixed message; its detail
//    goes to the log through `onStorageError`.
//  - An unknown script gives HTTP 404 with an "ERROR" envelope.
// The object keeps no state between calls and may be used from several threads at once.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

class ScheduleStore;

struct ScriptAnswer {
    int httpStatus = 200;
    std::string body;    // JSON text of the reply envelope
    std::string status;  // its "Status", for the log
};

class ScheduleScripts {
  public:
    // The largest payload, once inflated, that a call may carry.
    static constexpr qsizetype kDefaultMaxPayloadBytes = 32 * 1024 * 1024;

    explicit ScheduleScripts(ScheduleStore& store,
                             qsizetype maxPayloadBytes = kDefaultMaxPayloadBytes);

    // True for the twenty names this service answers.
    static bool isScript(std::string_view name);

    ScriptAnswer answer(std::string_view script, const std::string& body) const;

    // The envelope text of an "ERROR" reply with `message`.
    static std::string errorBody(const QString& message);

    // Called with the detail of a database failure, or of any other unexpected failure (never
    // with payloads).
    std::function<void(const std::string&)> onStorageError;

  private:
    QString handle(std::string_view script, const QString& payload) const;

    ScheduleStore& store_;
    qsizetype maxPayloadBytes_;
};

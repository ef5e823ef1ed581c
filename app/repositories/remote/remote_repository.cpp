/*
 * Each public operation only names its script and record type, then hands off to one of three
 * templates: getSince, setOne or setList. Those build the payload text, pass it through call(),
 * and turn the unscrambled reply into records with decodePayload. call() owns the envelope: it
 * scrambles with a fresh token, awaits dataSource_.query, refuses a status that is not OK, and
 * unscrambles with the reply's token. isAlive() goes round call() and posts an empty body.
 * Failures are turned into RepositoryError by errorFrom, except a null record, which required()
 * reports as std::invalid_argument before anything is posted.
 */
#include "app/repositories/remote/remote_repository.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <exception>
#include <stdexcept>

#include "app/models/request.h"
#include "jux_common/classes/core/crypto.h"
#include "jux_common/extensions/date_time_extensions.h"

namespace {

// Only isAlive() writes here, and only the status, message or exception text, never a token or
// payload.
Q_LOGGING_CATEGORY(lcRemote, "varn.remote")

const QString kIsAlivePath = QStringLiteral("is_alive.php");

// Keeps the failure's text unchanged as the user-facing message, so an exception from Crypto or
// the JSON layer reaches the caller as a RepositoryError that reads the same.
RepositoryError errorFrom(const std::exception& failure) {
    return RepositoryError(QString::fromUtf8(failure.what()));
}

// The JSON value in a reply payload. Parsing, decoding and cipher failures all become
// RepositoryError with the failure's own text.
template <class Decode>
auto decodePayload(const QString& text, Decode decode) {
    // A RepositoryError from decode is rethrown as it stands, so its message is not wrapped a
    // second time; any other std::exception becomes a RepositoryError with the same text.
    try {
        return decode(Json::parse(text.toStdString()));
    } catch (const RepositoryError&) {
        throw;
    } catch (const std::exception& failure) {
        throw errorFrom(failure);
    }
}

// Runs in setOne and setList before call(), so a null pointer is reported as std::invalid_argument
// naming R::kindName() and no request is posted.
template <class R>
const R& required(const RecordPtr<R>& record) {
    if (!record) throw std::invalid_argument(std::string("no ") + R::kindName() + " record given");
    return *record;
}

}  // namespace

QString RemoteRepository::newToken() {
    // bounded(1 << 20) yields 0 to 1048575 (0xfffff), so five hex digits always suffice; arg pads
    // with '0' to width 5, giving "[#000ff]" for 255 and "[#fffff]" for 1048575.
    const quint32 value = QRandomGenerator::global()->bounded(quint32{1} << 20);
    return QStringLiteral("[#%1]").arg(value, 5, 16, QLatin1Char('0'));
}

QCoro::Task<bool> RemoteRepository::isAlive() {
    // Starts false, so an exception or a status that is not OK leaves it false; both catch clauses
    // only log, which is why this coroutine never rethrows.
    bool alive = false;
    try {
        // No envelope and no token: the script only answers whether the service is up.
        const QString path = kIsAlivePath;
        const QString body;
        QCoro::Task<Response> exchange = dataSource_.query(path, body);
        const Response response = co_await exchange;
        alive = response.isOk();
        if (!alive)
            qCWarning(lcRemote).noquote() << "is_alive.php:" << response.status << response.message;
    } catch (const std::exception& failure) {
        qCWarning(lcRemote).noquote() << "is_alive.php:" << failure.what();
    } catch (...) {
        qCWarning(lcRemote) << "is_alive.php: unknown failure";
    }
    co_return alive;
}

QCoro::Task<QString> RemoteRepository::call(QString path, QString payload) {
    Request request;
    try {
        // Token creation and scrambling sit inside the try so that a Crypto failure comes out as
        // RepositoryError; the same wrapping is repeated for unscrambling below.
        request.token = newToken();
        const Crypto crypto(request.token);
        request.raw = crypto.encodeText(payload);
    } catch (const std::exception& failure) {
        throw errorFrom(failure);
    }
    const QString body = request.toJsonString();
    QCoro::Task<Response> exchange = dataSource_.query(path, body);
    const Response response = co_await exchange;
    // The message of a refusal is the service's (or the transport's) own, meant for the user.
    if (!response.isOk()) throw RepositoryError(response.message);
    QString text;
    try {
        // The reply is keyed by the token that the service chose for it.
        const Crypto crypto(response.token);
        // Keyed by response.token, not request.token; any exception Crypto raises for that token
        // or for the raw text becomes a RepositoryError here.
        text = crypto.decodeText(response.raw);
    } catch (const std::exception& failure) {
        throw errorFrom(failure);
    }
    co_return text;
}

// The since value becomes the whole payload as text from DateTimeExtensions; the unscrambled reply
// must decode as a list of R, kept in reply order.
template <class R>
QCoro::Task<RecordList<R>> RemoteRepository::getSince(QString path, DateTime since) {
    // The bare date-time text, not a JSON value.
    const QString payload = DateTimeExtensions::dateTimeFormat(since);
    QCoro::Task<QString> exchange = call(path, payload);
    const QString text = co_await exchange;
    co_return decodePayload(text, [](const Json& json) { return recordsFromJson<R>(json); });
}

template <class R>
QCoro::Task<RecordPtr<R>> RemoteRepository::setOne(QString path, RecordPtr<R> record) {
    // The record sent is serialized as given; the record returned below is built from the reply,
    // so it carries whatever the service assigned.
    const QString payload = QString::fromStdString(record_json::dump(required(record).toJson()));
    QCoro::Task<QString> exchange = call(path, payload);
    const QString text = co_await exchange;
    co_return decodePayload(
        text, [](const Json& json) { return std::make_shared<const R>(R::fromJson(json)); });
}

template <class R>
QCoro::Task<RecordList<R>> RemoteRepository::setList(QString path, RecordList<R> list) {
    // Checks every element before serializing, so one null element anywhere in the list stops the
    // whole call before anything is posted.
    for (const auto& record : list) required(record);
    const QString payload = QString::fromStdString(record_json::dump(recordsToJson(list)));
    QCoro::Task<QString> exchange = call(path, payload);
    const QString text = co_await exchange;
    co_return decodePayload(text, [](const Json& json) { return recordsFromJson<R>(json); });
}

// Each wrapper fixes only the script name, which is appended to HttpDataSource's base URL, and the
// record type.
QCoro::Task<RecordList<Bag>> RemoteRepository::getBags(DateTime since) {
    return getSince<Bag>(QStringLiteral("getbags.php"), since);
}
QCoro::Task<RecordList<Fraction>> RemoteRepository::getFractions(DateTime since) {
    return getSince<Fraction>(QStringLiteral("getfractions.php"), since);
}
QCoro::Task<RecordList<Location>> RemoteRepository::getLocations(DateTime since) {
    return getSince<Location>(QStringLiteral("getlocations.php"), since);
}
QCoro::Task<RecordList<LocationBagFraction>> RemoteRepository::getLocationBagFractions(
    DateTime since) {
    return getSince<LocationBagFraction>(QStringLiteral("getlocationbagfractions.php"), since);
}
QCoro::Task<RecordList<LocationBagTerm>> RemoteRepository::getLocationBagTerms(DateTime since) {
    return getSince<LocationBagTerm>(QStringLiteral("getlocationbagterms.php"), since);
}
QCoro::Task<RecordList<Term>> RemoteRepository::getTerms(DateTime since) {
    return getSince<Term>(QStringLiteral("getterms.php"), since);
}
QCoro::Task<RecordList<User>> RemoteRepository::getUsers(DateTime since) {
    return getSince<User>(QStringLiteral("getusers.php"), since);
}
QCoro::Task<RecordList<Confirmation>> RemoteRepository::getConfirmations(DateTime since) {
    return getSince<Confirmation>(QStringLiteral("getconfirmations.php"), since);
}

QCoro::Task<RecordPtr<Bag>> RemoteRepository::setBag(RecordPtr<Bag> bag) {
    return setOne<Bag>(QStringLiteral("setbag.php"), std::move(bag));
}
QCoro::Task<RecordPtr<Fraction>> RemoteRepository::setFraction(RecordPtr<Fraction> fraction) {
    return setOne<Fraction>(QStringLiteral("setfraction.php"), std::move(fraction));
}
QCoro::Task<RecordPtr<Location>> RemoteRepository::setLocation(RecordPtr<Location> location) {
    return setOne<Location>(QStringLiteral("setlocation.php"), std::move(location));
}
QCoro::Task<RecordPtr<User>> RemoteRepository::setUser(RecordPtr<User> user) {
    return setOne<User>(QStringLiteral("setuser.php"), std::move(user));
}
QCoro::Task<RecordPtr<Confirmation>> RemoteRepository::setConfirmation(
    RecordPtr<Confirmation> confirmation) {
    return setOne<Confirmation>(QStringLiteral("setconfirmation.php"), std::move(confirmation));
}
QCoro::Task<RecordList<LocationBagFraction>> RemoteRepository::setLocationBagFractions(
    RecordList<LocationBagFraction> list) {
    return setList<LocationBagFraction>(QStringLiteral("setlocationbagfractions.php"),
                                        std::move(list));
}
QCoro::Task<RecordList<LocationBagTerm>> RemoteRepository::setLocationBagTerms(
    RecordList<LocationBagTerm> list) {
    return setList<LocationBagTerm>(QStringLiteral("setlocationbagterms.php"), std::move(list));
}
QCoro::Task<RecordList<Term>> RemoteRepository::setTerms(RecordList<Term> list) {
    return setList<Term>(QStringLiteral("setterms.php"), std::move(list));
}

// Login and registration take the same setOne path as setUser and differ only in script; the User
// in the reply replaces the one sent.
QCoro::Task<RecordPtr<User>> RemoteRepository::login(RecordPtr<User> user) {
    return setOne<User>(QStringLiteral("l.php"), std::move(user));
}
QCoro::Task<RecordPtr<User>> RemoteRepository::registerUser(RecordPtr<User> user) {
    return setOne<User>(QStringLiteral("r.php"), std::move(user));
}

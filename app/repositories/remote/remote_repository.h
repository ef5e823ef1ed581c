// RemoteRepository: the client of the schedule service, one operation per script.
//
// Every operation except isAlive() sends one envelope: a fresh token ("[#" + five lower-case hex
// digits of a fresh 20-bit random value + "]"), the payload scrambled with Crypto keyed by that
// token, posted to the script through HttpDataSource. The reply's "RAW" is unscrambled with the
// reply's own "Token" and decoded into records.
//
// What a caller may rely on:
//  - A reply whose "Status" is not exactly "OK" raises RepositoryError with the reply's
//    "Message" unchanged (the service's own text, or the transport's text for a time-out or a
//    broken connection).
//  - Every other failure (an empty reply token, a payload that does not unscramble, text that is
//    not JSON, a JSON value of the wrong shape or a record member of the wrong type) raises
//    RepositoryError whose message is the failure's text. Nothing else escapes.
//  - A null record, or a null element of a list, is a mistake of the caller: it raises
//    std::invalid_argument and nothing is sent.
//  - Lists keep the order of the reply. Records sent are those given; records returned are those
//    that the service sent back (with the id and time stamp it assigned).
//  - "Since" is sent as the bare text "yyyy-MM-dd HH:mm:ss" of the value's own fields, scrambled.
//  - isAlive() never fails: it posts the empty body to "is_alive.php" (no envelope) and is true
//    exactly when the reply's "Status" is "OK".
//  - Nothing is kept between calls; calls may overlap. The HttpDataSource must outlive the
//    object and every call under way.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "app/repositories/remote/http_data_source.h"
#include "app/repositories/remote/repository_error.h"

class RemoteRepository {
  public:
    explicit RemoteRepository(HttpDataSource& dataSource) : dataSource_(dataSource) {}

    QCoro::Task<bool> isAlive();

    QCoro::Task<RecordList<Bag>> getBags(DateTime since);
    QCoro::Task<RecordList<Fraction>> getFractions(DateTime since);
    QCoro::Task<RecordList<Location>> getLocations(DateTime since);
    QCoro::Task<RecordList<LocationBagFraction>> getLocationBagFractions(DateTime since);
    QCoro::Task<RecordList<LocationBagTerm>> getLocationBagTerms(DateTime since);
    QCoro::Task<RecordList<Term>> getTerms(DateTime since);
    QCoro::Task<RecordList<User>> getUsers(DateTime since);
    QCoro::Task<RecordList<Confirmation>> getConfirmations(DateTime since);

    QCoro::Task<RecordPtr<Bag>> setBag(RecordPtr<Bag> bag);
    QCoro::Task<RecordPtr<Fraction>> setFraction(RecordPtr<Fraction> fraction);
    QCoro::Task<RecordPtr<Location>> setLocation(RecordPtr<Location> location);
    QCoro::Task<RecordPtr<User>> setUser(RecordPtr<User> user);
    QCoro::Task<RecordPtr<Confirmation>> setConfirmation(RecordPtr<Confirmation> confirmation);
    QCoro::Task<RecordList<LocationBagFraction>> setLocationBagFractions(
        RecordList<LocationBagFraction> list);
    QCoro::Task<RecordList<LocationBagTerm>> setLocationBagTerms(RecordList<LocationBagTerm> list);
    QCoro::Task<RecordList<Term>> setTerms(RecordList<Term> list);

    // "l.php": the user as entered at login, its password already scrambled by the caller.
    QCoro::Task<RecordPtr<User>> login(RecordPtr<User> user);
    // "r.php": the new account, its password already scrambled. (`register` is a C++ keyword.)
    QCoro::Task<RecordPtr<User>> registerUser(RecordPtr<User> user);

    // A new per-message token: "[#" + five lower-case hexadecimal digits + "]".
    static QString newToken();

    // One envelope exchange: scrambles `payload` with a fresh token, posts it to `path`, checks
    // the status and returns the reply's payload unscrambled. Raises RepositoryError as above.
    // Public for the support tool and the companion service's tests.
    QCoro::Task<QString> call(QString path, QString payload);

  private:
    template <class R>
    QCoro::Task<RecordList<R>> getSince(QString path, DateTime since);
    template <class R>
    QCoro::Task<RecordPtr<R>> setOne(QString path, RecordPtr<R> record);
    template <class R>
    QCoro::Task<RecordList<R>> setList(QString path, RecordList<R> list);

    HttpDataSource& dataSource_;
};

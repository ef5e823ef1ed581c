// AppRepository: the one object through which the state machine reaches data. It keeps the
// local copy of the schedule in step with the schedule service.
//
// What a caller may rely on:
//  - Every operation that may use the service first asks whether the service is reachable,
//    anew each time: the platform's connectivity (no connection at all: not reachable, without
//    contacting the service), then RemoteRepository::isAlive().
//  - Reads (getBags(since), ...): when the service is reachable, the records changed after
//    `since` are fetched and saved locally one after another in the order of the reply (a
//    record marked deleted is saved like any other), then the local read answers: records not
//    deleted in ascending id order, users deleted ones included. A failed fetch raises its
//    RepositoryError and reads nothing. Unreachable: the local read alone, no error.
//  - Timestamps (getBagsTimestamp(), ...) and getCurrentUser() are local; the service is not
//    asked.
//  - Writes (setBag, ..., setTerms) go to the service first; what it sends back is saved
//    locally (a list record by record, in order) and returned. Unreachable: the network error,
//    nothing stored.
//  - setCurrentUser(user): reachable: the remote setUser(user) (reply unused), then the local
//    current user; a remote failure raises before anything local changes. Unreachable: the
//    local current user alone.
//  - deleteCurrentUser(): local logout only.
//  - deleteAccount(): unreachable: the network error, even with nobody logged in. Reachable:
//    with no current user nothing happens; otherwise a copy of the current user marked deleted
//    is saved at the service (a failure raises and changes nothing), then in the local "users"
//    box, then the current user is cleared.
//  - login(user), registerUser(user): the service's answer unchanged; nothing stored.
//    Unreachable: the network error.
//  - The network error is a RepositoryError whose message is network_error() of the catalogue
//    handed over with setLocalizations(), the empty text before that.
//  - Errors of the service or the transport arrive as RepositoryError; errors of the local store
//    pass through unchanged.
//  - Operations may interleave at their waiting points; nothing is locked. The HttpDataSource,
//    the HiveDatabase and the catalogue must outlive this object.
#pragma once

#include <QCoro/QCoroTask>
#include <memory>

#include "app/repositories/connectivity.h"
#include "app/repositories/local/local_repository.h"
#include "app/repositories/remote/http_data_source.h"
#include "app/repositories/remote/remote_repository.h"
#include "app/repositories/remote/repository_error.h"
#include "app/repositories/repository.h"
#include "app/translations/translations.h"

class AppRepository : public Repository {
  public:
    // `dataSource`: the transport of the service; the remote repository is built over it.
    // `localRepository`: over the HiveDatabase singleton by default. `connectivity`: the
    // platform's (QNetworkInformation) by default; tests pass a FixedConnectivity; null counts
    // as "maybe connected" (the service itself is asked).
    explicit AppRepository(HttpDataSource& dataSource,
                           LocalRepository localRepository = LocalRepository(),
                           std::shared_ptr<Connectivity> connectivity = defaultConnectivity());

    // Hands over the catalogue of the current language (null: none, the network error is then
    // the empty text). The catalogue is not owned.
    void setLocalizations(const AppLocalizations* localizations) { localizations_ = localizations; }
    const AppLocalizations* localizations() const { return localizations_; }

    HttpDataSource& dataSource() { return dataSource_; }
    RemoteRepository& remoteRepository() { return remoteRepository_; }
    // The state machine reads the local copy directly to build a Schedule.
    LocalRepository& localRepository() { return localRepository_; }

    // Reachability: the platform's connectivity, then the service's "is_alive.php".
    QCoro::Task<bool> isAlive();

    QCoro::Task<RecordList<Bag>> getBags(DateTime since);
    QCoro::Task<RecordList<Fraction>> getFractions(DateTime since);
    QCoro::Task<RecordList<Location>> getLocations(DateTime since);
    QCoro::Task<RecordList<LocationBagFraction>> getLocationBagFractions(DateTime since);
    QCoro::Task<RecordList<LocationBagTerm>> getLocationBagTerms(DateTime since);
    QCoro::Task<RecordList<Term>> getTerms(DateTime since);
    QCoro::Task<RecordList<User>> getUsers(DateTime since);
    QCoro::Task<RecordList<Confirmation>> getConfirmations(DateTime since);

    QCoro::Task<DateTime> getBagsTimestamp();
    QCoro::Task<DateTime> getFractionsTimestamp();
    QCoro::Task<DateTime> getLocationsTimestamp();
    QCoro::Task<DateTime> getLocationBagFractionsTimestamp();
    QCoro::Task<DateTime> getLocationBagTermsTimestamp();
    QCoro::Task<DateTime> getTermsTimestamp();
    QCoro::Task<DateTime> getUsersTimestamp();
    QCoro::Task<DateTime> getConfirmationsTimestamp();

    QCoro::Task<RecordPtr<Bag>> setBag(RecordPtr<Bag> bag);
    QCoro::Task<RecordPtr<Fraction>> setFraction(RecordPtr<Fraction> fraction);
    QCoro::Task<RecordPtr<Location>> setLocation(RecordPtr<Location> location);
    QCoro::Task<RecordPtr<User>> setUser(RecordPtr<User> user);
    QCoro::Task<RecordPtr<Confirmation>> setConfirmation(RecordPtr<Confirmation> confirmation);
    QCoro::Task<RecordList<LocationBagFraction>> setLocationBagFractions(
        RecordList<LocationBagFraction> list);
    QCoro::Task<RecordList<LocationBagTerm>> setLocationBagTerms(RecordList<LocationBagTerm> list);
    QCoro::Task<RecordList<Term>> setTerms(RecordList<Term> list);

    // Null when nobody is logged in.
    QCoro::Task<RecordPtr<User>> getCurrentUser();
    QCoro::Task<> setCurrentUser(RecordPtr<User> user);
    QCoro::Task<> deleteCurrentUser();
    QCoro::Task<> deleteAccount();

    // The user's password must already be scrambled (Crypto::encodeString keyed by the e-mail).
    QCoro::Task<RecordPtr<User>> login(RecordPtr<User> user);
    // Registration ("r.php"). (`register` is a C++ keyword.)
    QCoro::Task<RecordPtr<User>> registerUser(RecordPtr<User> user);

    // The network error as it would be raised now.
    RepositoryError networkError() const;

  private:
    // Raises the network error unless the service is reachable.
    QCoro::Task<> requireService();

    HttpDataSource& dataSource_;
    RemoteRepository remoteRepository_;
    LocalRepository localRepository_;
    const AppLocalizations* localizations_ = nullptr;
    std::shared_ptr<Connectivity> connectivity_;
};

/*
 * Implements AppRepository by passing each record kind through one of three templates: refresh for
 * reads, writeOne for single writes and writeList for list writes, each given member pointers into
 * RemoteRepository and LocalRepository. Each path that may contact the service first awaits
 * isAlive, which asks the connectivity object and then the service. Reads fall back to the local
 * copy when the service is unreachable; writes, account deletion, login and registration need the
 * service and store only what it answers. Timestamp, current-user and logout calls go straight to
 * the local repository.
 */
#include "app/repositories/app_repository.h"

namespace {

// How one record kind is fetched from the service, saved locally and read back.
template <class R>
struct KindAccess {
    // Member pointers let one template serve all eight kinds: fetch takes the since time, save
    // stores one record and returns it, read lists the local box.
    QCoro::Task<RecordList<R>> (RemoteRepository::*fetch)(DateTime);
    QCoro::Task<RecordPtr<R>> (LocalRepository::*save)(RecordPtr<R>);
    QCoro::Task<RecordList<R>> (LocalRepository::*read)();
};

// Brings one kind up to date and then answers from the local copy. Reachable: fetch the changes
// after since, save each, then read. Unreachable: read only. Because the read follows the saves,
// every fetched record is already in the box when the answer is built.
template <class R>
QCoro::Task<RecordList<R>> refresh(AppRepository& repository, KindAccess<R> access,
                                   DateTime since) {
    QCoro::Task<bool> reachability = repository.isAlive();
    const bool alive = co_await reachability;
    if (alive) {
        // A failed fetch ends the read: the caller learns that the copy could not be brought up
        // to date rather than silently getting stale data.
        QCoro::Task<RecordList<R>> fetch = (repository.remoteRepository().*access.fetch)(since);
        const RecordList<R> changed = co_await fetch;
        // One after another, in the order of the reply: a later record of the same id wins.
        for (const RecordPtr<R>& record : changed) {
            QCoro::Task<RecordPtr<R>> save = (repository.localRepository().*access.save)(record);
            co_await save;
        }
    }
    // Runs in both branches, and the local read alone decides what is returned: a fetched record
    // marked deleted is stored but left out of the answer, except for users.
    QCoro::Task<RecordList<R>> read = (repository.localRepository().*access.read)();
    RecordList<R> records = co_await read;
    co_return records;
}

// Sends one record to the service and mirrors its reply locally. An unreachable service raises
// before anything is sent, and a failed send raises before the local save, so nothing is stored
// locally when the send fails.
template <class R>
QCoro::Task<RecordPtr<R>> writeOne(
    AppRepository& repository, QCoro::Task<RecordPtr<R>> (RemoteRepository::*send)(RecordPtr<R>),
    QCoro::Task<RecordPtr<R>> (LocalRepository::*save)(RecordPtr<R>), RecordPtr<R> record) {
    QCoro::Task<bool> reachability = repository.isAlive();
    const bool alive = co_await reachability;
    if (!alive) throw repository.networkError();
    QCoro::Task<RecordPtr<R>> remote = (repository.remoteRepository().*send)(std::move(record));
    const RecordPtr<R> saved = co_await remote;
    // The service's copy (its id, its time stamp) is the one kept and returned.
    QCoro::Task<RecordPtr<R>> local = (repository.localRepository().*save)(saved);
    co_await local;
    // Returned only after the local save has finished, so a caller that reads the local copy right
    // afterwards already sees the service's version.
    co_return saved;
}

// Like writeOne for a whole list: one remote call, then each record of the reply saved in reply
// order. The returned list is the service's, not the one passed in. If a local save throws, the
// records before it stay saved, the rest are not, and the error propagates.
template <class R>
QCoro::Task<RecordList<R>> writeList(
    AppRepository& repository, QCoro::Task<RecordList<R>> (RemoteRepository::*send)(RecordList<R>),
    QCoro::Task<RecordPtr<R>> (LocalRepository::*save)(RecordPtr<R>), RecordList<R> list) {
    QCoro::Task<bool> reachability = repository.isAlive();
    const bool alive = co_await reachability;
    if (!alive) throw repository.networkError();
    QCoro::Task<RecordList<R>> remote = (repository.remoteRepository().*send)(std::move(list));
    const RecordList<R> saved = co_await remote;
    for (const RecordPtr<R>& record : saved) {
        QCoro::Task<RecordPtr<R>> local = (repository.localRepository().*save)(record);
        co_await local;
    }
    co_return saved;
}

}  // namespace

// A null connectivity is replaced by a FixedConnectivity answering true, so isAlive then rests on
// the service's answer alone. The remote repository is built over the same dataSource reference
// that is kept.
AppRepository::AppRepository(HttpDataSource& dataSource, LocalRepository localRepository,
                             std::shared_ptr<Connectivity> connectivity)
    : dataSource_(dataSource),
      remoteRepository_(dataSource),
      localRepository_(localRepository),
      connectivity_(connectivity ? std::move(connectivity)
                                 : std::make_shared<FixedConnectivity>(true)) {}

// Built anew on each call, so a catalogue handed over later changes the message; with no catalogue
// the message is an empty QString.
RepositoryError AppRepository::networkError() const {
    return RepositoryError(localizations_ ? localizations_->network_error() : QString());
}

// Short-circuits: a reported disconnection answers false without contacting the service; otherwise
// the service's own isAlive answers.
QCoro::Task<bool> AppRepository::isAlive() {
    // Held for the whole call, so that a connectivity object replaced meanwhile stays alive.
    const std::shared_ptr<Connectivity> connectivity = connectivity_;
    QCoro::Task<bool> query = connectivity->hasConnection();
    const bool connected = co_await query;
    if (!connected) co_return false;
    QCoro::Task<bool> alive = remoteRepository_.isAlive();
    const bool answered = co_await alive;
    co_return answered;
}

// Used here by deleteAccount, login and registerUser, the calls that cannot work offline; it
// awaits isAlive and throws the current network error when that is false.
QCoro::Task<> AppRepository::requireService() {
    QCoro::Task<bool> reachability = isAlive();
    const bool alive = co_await reachability;
    if (!alive) throw networkError();
}

// Each getter only binds its kind's three member pointers; the work and its order live in refresh.
QCoro::Task<RecordList<Bag>> AppRepository::getBags(DateTime since) {
    return refresh<Bag>(
        *this, {&RemoteRepository::getBags, &LocalRepository::setBag, &LocalRepository::getBags},
        since);
}
QCoro::Task<RecordList<Fraction>> AppRepository::getFractions(DateTime since) {
    return refresh<Fraction>(*this,
                             {&RemoteRepository::getFractions, &LocalRepository::setFraction,
                              &LocalRepository::getFractions},
                             since);
}
QCoro::Task<RecordList<Location>> AppRepository::getLocations(DateTime since) {
    return refresh<Location>(*this,
                             {&RemoteRepository::getLocations, &LocalRepository::setLocation,
                              &LocalRepository::getLocations},
                             since);
}
QCoro::Task<RecordList<LocationBagFraction>> AppRepository::getLocationBagFractions(
    DateTime since) {
    return refresh<LocationBagFraction>(
        *this,
        {&RemoteRepository::getLocationBagFractions, &LocalRepository::setLocationBagFraction,
         &LocalRepository::getLocationBagFractions},
        since);
}
QCoro::Task<RecordList<LocationBagTerm>> AppRepository::getLocationBagTerms(DateTime since) {
    return refresh<LocationBagTerm>(
        *this,
        {&RemoteRepository::getLocationBagTerms, &LocalRepository::setLocationBagTerm,
         &LocalRepository::getLocationBagTerms},
        since);
}
QCoro::Task<RecordList<Term>> AppRepository::getTerms(DateTime since) {
    return refresh<Term>(
        *this, {&RemoteRepository::getTerms, &LocalRepository::setTerm, &LocalRepository::getTerms},
        since);
}
QCoro::Task<RecordList<User>> AppRepository::getUsers(DateTime since) {
    return refresh<User>(
        *this, {&RemoteRepository::getUsers, &LocalRepository::setUser, &LocalRepository::getUsers},
        since);
}
QCoro::Task<RecordList<Confirmation>> AppRepository::getConfirmations(DateTime since) {
    return refresh<Confirmation>(
        *this,
        {&RemoteRepository::getConfirmations, &LocalRepository::setConfirmation,
         &LocalRepository::getConfirmations},
        since);
}

// Timestamp getters delegate straight to the local repository with no reachability check, so they
// work offline.
QCoro::Task<DateTime> AppRepository::getBagsTimestamp() {
    return localRepository_.getBagsTimestamp();
}
QCoro::Task<DateTime> AppRepository::getFractionsTimestamp() {
    return localRepository_.getFractionsTimestamp();
}
QCoro::Task<DateTime> AppRepository::getLocationsTimestamp() {
    return localRepository_.getLocationsTimestamp();
}
QCoro::Task<DateTime> AppRepository::getLocationBagFractionsTimestamp() {
    return localRepository_.getLocationBagFractionsTimestamp();
}
QCoro::Task<DateTime> AppRepository::getLocationBagTermsTimestamp() {
    return localRepository_.getLocationBagTermsTimestamp();
}
QCoro::Task<DateTime> AppRepository::getTermsTimestamp() {
    return localRepository_.getTermsTimestamp();
}
QCoro::Task<DateTime> AppRepository::getUsersTimestamp() {
    return localRepository_.getUsersTimestamp();
}
QCoro::Task<DateTime> AppRepository::getConfirmationsTimestamp() {
    return localRepository_.getConfirmationsTimestamp();
}

// Single-record writes go through writeOne with the matching remote and local setters.
QCoro::Task<RecordPtr<Bag>> AppRepository::setBag(RecordPtr<Bag> bag) {
    return writeOne<Bag>(*this, &RemoteRepository::setBag, &LocalRepository::setBag,
                         std::move(bag));
}
QCoro::Task<RecordPtr<Fraction>> AppRepository::setFraction(RecordPtr<Fraction> fraction) {
    return writeOne<Fraction>(*this, &RemoteRepository::setFraction, &LocalRepository::setFraction,
                              std::move(fraction));
}
QCoro::Task<RecordPtr<Location>> AppRepository::setLocation(RecordPtr<Location> location) {
    return writeOne<Location>(*this, &RemoteRepository::setLocation, &LocalRepository::setLocation,
                              std::move(location));
}
QCoro::Task<RecordPtr<User>> AppRepository::setUser(RecordPtr<User> user) {
    return writeOne<User>(*this, &RemoteRepository::setUser, &LocalRepository::setUser,
                          std::move(user));
}
QCoro::Task<RecordPtr<Confirmation>> AppRepository::setConfirmation(
    RecordPtr<Confirmation> confirmation) {
    return writeOne<Confirmation>(*this, &RemoteRepository::setConfirmation,
                                  &LocalRepository::setConfirmation, std::move(confirmation));
}
// One remote call for the whole list, while the local side stores it record by record with the
// singular setter.
QCoro::Task<RecordList<LocationBagFraction>> AppRepository::setLocationBagFractions(
    RecordList<LocationBagFraction> list) {
    return writeList<LocationBagFraction>(*this, &RemoteRepository::setLocationBagFractions,
                                          &LocalRepository::setLocationBagFraction,
                                          std::move(list));
}
QCoro::Task<RecordList<LocationBagTerm>> AppRepository::setLocationBagTerms(
    RecordList<LocationBagTerm> list) {
    return writeList<LocationBagTerm>(*this, &RemoteRepository::setLocationBagTerms,
                                      &LocalRepository::setLocationBagTerm, std::move(list));
}
QCoro::Task<RecordList<Term>> AppRepository::setTerms(RecordList<Term> list) {
    return writeList<Term>(*this, &RemoteRepository::setTerms, &LocalRepository::setTerm,
                           std::move(list));
}

QCoro::Task<RecordPtr<User>> AppRepository::getCurrentUser() {
    return localRepository_.getCurrentUser();
}

// Unlike the other writes, an unreachable service does not raise here: the local current user is
// still set. The same user pointer goes to both calls, so the local copy is the caller's record,
// not the service's reply.
QCoro::Task<> AppRepository::setCurrentUser(RecordPtr<User> user) {
    QCoro::Task<bool> reachability = isAlive();
    const bool alive = co_await reachability;
    if (alive) {
        // The service hears of the change first; its reply is not kept here (the next refresh of
        // the users brings the service's copy into the "users" box).
        QCoro::Task<RecordPtr<User>> remote = remoteRepository_.setUser(user);
        co_await remote;
    }
    QCoro::Task<> local = localRepository_.setCurrentUser(std::move(user));
    co_await local;
}

QCoro::Task<> AppRepository::deleteCurrentUser() {
    return localRepository_.deleteCurrentUser();
}

// requireService runs before the current user is read, which is why an unreachable service raises
// even when nobody is logged in.
QCoro::Task<> AppRepository::deleteAccount() {
    QCoro::Task<> service = requireService();
    co_await service;
    QCoro::Task<RecordPtr<User>> current = localRepository_.getCurrentUser();
    const RecordPtr<User> user = co_await current;
    if (!user) co_return;
    // Only deleted is set, so every other field of the copy is the current user's as stored
    // locally.
    User::Changes changes;
    changes.deleted = true;
    const auto deleted = std::make_shared<const User>(user->copyWith(changes));
    // The locally built copy, not the service's reply, is what the users box receives next.
    QCoro::Task<RecordPtr<User>> remote = remoteRepository_.setUser(deleted);
    co_await remote;
    QCoro::Task<RecordPtr<User>> local = localRepository_.setUser(deleted);
    co_await local;
    // Clearing the current user comes last, so if either save throws, the user stays logged in.
    QCoro::Task<> logout = localRepository_.deleteCurrentUser();
    co_await logout;
}

// The service's answer is passed through unchanged and nothing is saved; making it the current
// user is not done here.
QCoro::Task<RecordPtr<User>> AppRepository::login(RecordPtr<User> user) {
    QCoro::Task<> service = requireService();
    co_await service;
    QCoro::Task<RecordPtr<User>> remote = remoteRepository_.login(std::move(user));
    RecordPtr<User> account = co_await remote;
    co_return account;
}

// Same pattern as login: requireService, then the service's answer returned as is, nothing stored.
QCoro::Task<RecordPtr<User>> AppRepository::registerUser(RecordPtr<User> user) {
    QCoro::Task<> service = requireService();
    co_await service;
    QCoro::Task<RecordPtr<User>> remote = remoteRepository_.registerUser(std::move(user));
    RecordPtr<User> account = co_await remote;
    co_return account;
}

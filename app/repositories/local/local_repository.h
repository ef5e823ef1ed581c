// LocalRepository: the local database's operations, passed on unchanged (see HiveDatabase).
#pragma once

#include "app/repositories/local/hive_database.h"

// Holds only a reference to the database, so the HiveDatabase it was given must outlive it. Each
// method is a plain function, not a coroutine, and returns the database's own task, so awaiting it
// yields the database's result or its StoreError.
class LocalRepository {
  public:
    // Defaults to the process-wide instance, and a test can pass another database instead. Nothing
    // is copied or owned here, and the default argument is evaluated at each construction that
    // leaves it out.
    explicit LocalRepository(HiveDatabase& database = HiveDatabase::instance()) : db_(database) {}

    QCoro::Task<RecordList<Bag>> getBags() { return db_.getBags(); }
    QCoro::Task<RecordList<Fraction>> getFractions() { return db_.getFractions(); }
    QCoro::Task<RecordList<Location>> getLocations() { return db_.getLocations(); }
    QCoro::Task<RecordList<LocationBagFraction>> getLocationBagFractions() {
        return db_.getLocationBagFractions();
    }
    QCoro::Task<RecordList<LocationBagTerm>> getLocationBagTerms() {
        return db_.getLocationBagTerms();
    }
    QCoro::Task<RecordList<Term>> getTerms() { return db_.getTerms(); }
    QCoro::Task<RecordList<Confirmation>> getConfirmations() { return db_.getConfirmations(); }
    QCoro::Task<RecordList<User>> getUsers() { return db_.getUsers(); }

    // Each save moves its argument on rather than copying it, and yields whatever record the
    // database's save yields.
    QCoro::Task<RecordPtr<Bag>> setBag(RecordPtr<Bag> r) { return db_.setBag(std::move(r)); }
    QCoro::Task<RecordPtr<Fraction>> setFraction(RecordPtr<Fraction> r) {
        return db_.setFraction(std::move(r));
    }
    QCoro::Task<RecordPtr<Location>> setLocation(RecordPtr<Location> r) {
        return db_.setLocation(std::move(r));
    }
    QCoro::Task<RecordPtr<LocationBagFraction>> setLocationBagFraction(
        RecordPtr<LocationBagFraction> r) {
        return db_.setLocationBagFraction(std::move(r));
    }
    QCoro::Task<RecordPtr<LocationBagTerm>> setLocationBagTerm(RecordPtr<LocationBagTerm> r) {
        return db_.setLocationBagTerm(std::move(r));
    }
    QCoro::Task<RecordPtr<Term>> setTerm(RecordPtr<Term> r) { return db_.setTerm(std::move(r)); }
    QCoro::Task<RecordPtr<Confirmation>> setConfirmation(RecordPtr<Confirmation> r) {
        return db_.setConfirmation(std::move(r));
    }
    QCoro::Task<RecordPtr<User>> setUser(RecordPtr<User> r) { return db_.setUser(std::move(r)); }

    // Each timestamp getter answers for its own kind only, so a caller that needs several kinds
    // must ask for each one.
    QCoro::Task<DateTime> getBagsTimestamp() { return db_.getBagsTimestamp(); }
    QCoro::Task<DateTime> getFractionsTimestamp() { return db_.getFractionsTimestamp(); }
    QCoro::Task<DateTime> getLocationsTimestamp() { return db_.getLocationsTimestamp(); }
    QCoro::Task<DateTime> getLocationBagFractionsTimestamp() {
        return db_.getLocationBagFractionsTimestamp();
    }
    QCoro::Task<DateTime> getLocationBagTermsTimestamp() {
        return db_.getLocationBagTermsTimestamp();
    }
    QCoro::Task<DateTime> getTermsTimestamp() { return db_.getTermsTimestamp(); }
    QCoro::Task<DateTime> getConfirmationsTimestamp() { return db_.getConfirmationsTimestamp(); }
    QCoro::Task<DateTime> getUsersTimestamp() { return db_.getUsersTimestamp(); }

    QCoro::Task<RecordPtr<User>> getCurrentUser() { return db_.getCurrentUser(); }
    QCoro::Task<> setCurrentUser(RecordPtr<User> user) {
        return db_.setCurrentUser(std::move(user));
    }
    QCoro::Task<> deleteCurrentUser() { return db_.deleteCurrentUser(); }

  private:
    // Because this member is a reference, the class has no copy assignment; a copy made by
    // construction shares the same database.
    HiveDatabase& db_;
};

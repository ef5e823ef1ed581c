// HiveDatabase: the local database over the record store, one box per record kind, in the
// per-user application-support folder. Reads come from memory: every kind except users lists
// the records that are not deleted, users list deleted ones too, always in ascending id order.
// Saves complete once the record is written to its box. The current user is a `Settings` record
// under key 0 of the box "settings".
//
// Everything runs on the one user-interface thread; store errors (a box that is not open, a
// failed write) reach the caller unchanged as StoreError.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"

class RecordStore;

class HiveDatabase {
  public:
    // The one database of the process.
    static HiveDatabase& instance();

    // The start-up sequence of the store: the folder, the nine kinds registered in order
    // (Settings, Bag, Confirmation, Fraction, LocationBagFraction, LocationBagTerm, Location,
    // Term, User), the nine boxes opened in order, each followed by a compaction. When a box
    // fails to open, every box open at that moment is deleted from disk and no box stays open for
    // this run (every operation then fails with StoreError); the failure is returned for the log.
    // Calling it again (tests) closes what is open first.
    std::optional<QString> open(const QString& folder);
    // Closes every box (tests, and the support tool).
    void close();

    QCoro::Task<RecordList<Bag>> getBags();
    QCoro::Task<RecordList<Fraction>> getFractions();
    QCoro::Task<RecordList<Location>> getLocations();
    QCoro::Task<RecordList<LocationBagFraction>> getLocationBagFractions();
    QCoro::Task<RecordList<LocationBagTerm>> getLocationBagTerms();
    QCoro::Task<RecordList<Term>> getTerms();
    QCoro::Task<RecordList<Confirmation>> getConfirmations();
    QCoro::Task<RecordList<User>> getUsers();

    QCoro::Task<RecordPtr<Bag>> setBag(RecordPtr<Bag> bag);
    QCoro::Task<RecordPtr<Fraction>> setFraction(RecordPtr<Fraction> fraction);
    QCoro::Task<RecordPtr<Location>> setLocation(RecordPtr<Location> location);
    QCoro::Task<RecordPtr<LocationBagFraction>> setLocationBagFraction(
        RecordPtr<LocationBagFraction> record);
    QCoro::Task<RecordPtr<LocationBagTerm>> setLocationBagTerm(RecordPtr<LocationBagTerm> record);
    QCoro::Task<RecordPtr<Term>> setTerm(RecordPtr<Term> term);
    QCoro::Task<RecordPtr<Confirmation>> setConfirmation(RecordPtr<Confirmation> confirmation);
    QCoro::Task<RecordPtr<User>> setUser(RecordPtr<User> user);

    // The newest change time of the kind's records that are not deleted, never earlier than
    // 2000-01-01 00:00:00 local time.
    QCoro::Task<DateTime> getBagsTimestamp();
    QCoro::Task<DateTime> getFractionsTimestamp();
    QCoro::Task<DateTime> getLocationsTimestamp();
    QCoro::Task<DateTime> getLocationBagFractionsTimestamp();
    QCoro::Task<DateTime> getLocationBagTermsTimestamp();
    QCoro::Task<DateTime> getTermsTimestamp();
    QCoro::Task<DateTime> getConfirmationsTimestamp();
    QCoro::Task<DateTime> getUsersTimestamp();

    QCoro::Task<RecordPtr<User>> getCurrentUser();  // null when nobody is logged in
    QCoro::Task<> setCurrentUser(RecordPtr<User> user);
    QCoro::Task<> deleteCurrentUser();

    RecordStore* store() { return store_.get(); }

  private:
    HiveDatabase();
    ~HiveDatabase();

    std::unique_ptr<RecordStore> store_;
};

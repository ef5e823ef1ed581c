/*
 * Implements HiveDatabase, the local store; instance() hands out one static object. open() builds
 * a RecordStore in a folder, registers the record kinds, then opens and compacts one box per kind,
 * deleting the boxes opened so far if any of them fails. Each getter, setter and timestamp call
 * reaches its kind's box through small templates that throw StoreError when no store is set. The
 * current user lives as a Settings record under key 0 of the settings box, and logout clears that
 * box.
 */
#include "app/repositories/local/hive_database.h"

#include <QLoggingCategory>

#include "app/models/bag.g.h"
#include "app/models/confirmation.g.h"
#include "app/models/fraction.g.h"
#include "app/models/location.g.h"
#include "app/models/location_bag_fraction.g.h"
#include "app/models/location_bag_term.g.h"
#include "app/models/settings.g.h"
#include "app/models/term.g.h"
#include "app/models/user.g.h"
#include "app/repositories/local/record_kinds.h"
#include "app/repositories/local/store/record_store.h"

Q_LOGGING_CATEGORY(lcStore, "varn.store")

namespace {

// Every read and write of the current user uses this key.
constexpr uint32_t kSettingsKey = 0;

// Opens the box of R and compacts its file. A StoreError from compaction is only logged, while any
// error from openBox itself reaches open().
template <class R>
void openWithCompaction(RecordStore& store) {
    Box<R> box = store.openBox<R>();
    // Compaction at start only rewrites a box that holds dead frames; a failure leaves the box
    // as it was and in use, so it is reported and the start goes on.
    try {
        box.file().compact();
    } catch (const StoreError& error) {
        qCWarning(lcStore) << "compaction of" << StoredForm<R>::kBoxName
                           << "failed:" << error.what();
    }
}

}  // namespace

HiveDatabase::HiveDatabase() = default;
HiveDatabase::~HiveDatabase() = default;

HiveDatabase& HiveDatabase::instance() {
    static HiveDatabase database;
    return database;
}

// Closes any earlier store first, then registers the kinds before any box opens so their adapters
// are known when the boxes are read. Returns no value on success, or the message of the error that
// stopped the opening.
std::optional<QString> HiveDatabase::open(const QString& folder) {
    close();
    store_ = std::make_unique<RecordStore>(folder.toStdString());
    registerRecordKinds(store_->registry());

    try {
        // The order matters on failure: if opening Term fails, the boxes already open, Settings
        // through Location, are deleted and User is never opened.
        openWithCompaction<Settings>(*store_);
        openWithCompaction<Bag>(*store_);
        openWithCompaction<Confirmation>(*store_);
        openWithCompaction<Fraction>(*store_);
        openWithCompaction<LocationBagFraction>(*store_);
        openWithCompaction<LocationBagTerm>(*store_);
        openWithCompaction<Location>(*store_);
        openWithCompaction<Term>(*store_);
        openWithCompaction<User>(*store_);
    } catch (const std::exception& error) {
        // A box that cannot be read takes the local copy with it: the boxes opened so far are
        // deleted, and the next start brings them back empty for the service to fill again.
        qCWarning(lcStore) << "the local store cannot be opened:" << error.what();
        // A delete that fails is logged and the loop goes on, so one failing file does not keep
        // the other boxes from being deleted.
        for (BoxFile* box : store_->openBoxes()) {
            try {
                box->deleteFromDisk();
            } catch (const StoreError& deleteError) {
                qCWarning(lcStore) << deleteError.what();
            }
        }
        // The deletes' own errors are only logged; the caller receives the message of the error
        // that stopped the opening.
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

// Does nothing when no store is open; otherwise every box is closed before the store is destroyed.
void HiveDatabase::close() {
    if (store_) store_->closeAll();
    store_.reset();
}

namespace {

template <class R>
Box<R> boxOf(RecordStore* store) {
    // Every data call goes through here, so each one throws a StoreError naming the box when
    // open() was never called or close() has run.
    if (!store) throw StoreError(std::string("box ") + StoredForm<R>::kBoxName + " is not open");
    return store->box<R>();
}

// withDeleted chooses between all stored values and only the live ones; in this file only getUsers
// passes true.
template <class R>
RecordList<R> readAll(RecordStore* store, bool withDeleted) {
    const Box<R> box = boxOf<R>(store);
    return withDeleted ? box.values() : box.liveValues();
}

// Keyed by the record's id, so a second save with id 5 replaces the first; the same pointer is
// handed back.
template <class R>
RecordPtr<R> save(RecordStore* store, RecordPtr<R> record) {
    Box<R> box = boxOf<R>(store);
    box.put(Box<R>::keyOf(record->id), record);
    return record;
}

// Scans every stored record and keeps the latest timestamp among those not deleted, starting from
// the fixed floor set here. For live timestamps T1 < T2 and a deleted T3 later than both, the
// answer is T2; with no live record it is the floor. isAfter is strict, so a record stamped
// exactly at the floor leaves it unchanged.
template <class R>
DateTime newestChange(RecordStore* store) {
    DateTime newest = DateTime::local(2000, 1, 1);
    boxOf<R>(store).file().forEach([&](uint32_t, const BoxFile::Value& value) {
        const R& record = *static_cast<const R*>(value.get());
        if (!record.deleted && record.timestamp.isAfter(newest)) newest = record.timestamp;
    });
    return newest;
}

}  // namespace

// Each getter does its read inside the coroutine, so a StoreError from a closed store reaches the
// caller through the task.
QCoro::Task<RecordList<Bag>> HiveDatabase::getBags() {
    co_return readAll<Bag>(store(), false);
}
QCoro::Task<RecordList<Fraction>> HiveDatabase::getFractions() {
    co_return readAll<Fraction>(store(), false);
}
QCoro::Task<RecordList<Location>> HiveDatabase::getLocations() {
    co_return readAll<Location>(store(), false);
}
QCoro::Task<RecordList<LocationBagFraction>> HiveDatabase::getLocationBagFractions() {
    co_return readAll<LocationBagFraction>(store(), false);
}
QCoro::Task<RecordList<LocationBagTerm>> HiveDatabase::getLocationBagTerms() {
    co_return readAll<LocationBagTerm>(store(), false);
}
QCoro::Task<RecordList<Term>> HiveDatabase::getTerms() {
    co_return readAll<Term>(store(), false);
}
QCoro::Task<RecordList<Confirmation>> HiveDatabase::getConfirmations() {
    co_return readAll<Confirmation>(store(), false);
}
QCoro::Task<RecordList<User>> HiveDatabase::getUsers() {
    co_return readAll<User>(store(), true);
}

QCoro::Task<RecordPtr<Bag>> HiveDatabase::setBag(RecordPtr<Bag> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<Fraction>> HiveDatabase::setFraction(RecordPtr<Fraction> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<Location>> HiveDatabase::setLocation(RecordPtr<Location> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<LocationBagFraction>> HiveDatabase::setLocationBagFraction(
    RecordPtr<LocationBagFraction> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<LocationBagTerm>> HiveDatabase::setLocationBagTerm(
    RecordPtr<LocationBagTerm> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<Term>> HiveDatabase::setTerm(RecordPtr<Term> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<Confirmation>> HiveDatabase::setConfirmation(RecordPtr<Confirmation> r) {
    co_return save(store(), std::move(r));
}
QCoro::Task<RecordPtr<User>> HiveDatabase::setUser(RecordPtr<User> r) {
    co_return save(store(), std::move(r));
}

QCoro::Task<DateTime> HiveDatabase::getBagsTimestamp() {
    co_return newestChange<Bag>(store());
}
QCoro::Task<DateTime> HiveDatabase::getFractionsTimestamp() {
    co_return newestChange<Fraction>(store());
}
QCoro::Task<DateTime> HiveDatabase::getLocationsTimestamp() {
    co_return newestChange<Location>(store());
}
QCoro::Task<DateTime> HiveDatabase::getLocationBagFractionsTimestamp() {
    co_return newestChange<LocationBagFraction>(store());
}
QCoro::Task<DateTime> HiveDatabase::getLocationBagTermsTimestamp() {
    co_return newestChange<LocationBagTerm>(store());
}
QCoro::Task<DateTime> HiveDatabase::getTermsTimestamp() {
    co_return newestChange<Term>(store());
}
QCoro::Task<DateTime> HiveDatabase::getConfirmationsTimestamp() {
    co_return newestChange<Confirmation>(store());
}
QCoro::Task<DateTime> HiveDatabase::getUsersTimestamp() {
    co_return newestChange<User>(store());
}

QCoro::Task<RecordPtr<User>> HiveDatabase::getCurrentUser() {
    // A missing settings record means nobody is logged in and gives null; otherwise a fresh User
    // copy is returned, separate from the stored Settings record.
    const RecordPtr<Settings> settings = boxOf<Settings>(store()).get(kSettingsKey);
    if (!settings) co_return RecordPtr<User>{};
    co_return std::make_shared<const User>(settings->user);
}

QCoro::Task<> HiveDatabase::setCurrentUser(RecordPtr<User> user) {
    // Only the stored fields are kept, so the answer is the same before and after a restart.
    Settings settings{.user = *user};
    settings.user.location = nullptr;
    // A put under the same key replaces whichever user was current before.
    boxOf<Settings>(store()).put(kSettingsKey,
                                 std::make_shared<const Settings>(std::move(settings)));
    co_return;
}

QCoro::Task<> HiveDatabase::deleteCurrentUser() {
    // Clearing the whole box removes the settings record, after which getCurrentUser answers null.
    boxOf<Settings>(store()).file().clear();
    co_return;
}

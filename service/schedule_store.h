// ScheduleStore: the service's storage of the eight record kinds it serves, over Qt SQL.
//
// The database is named by a URL: "sqlite:PATH" (one file, created when missing) or
// "postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE" (also "postgres://"; a "host" query item
// names a Unix socket folder instead). The constructor opens it and creates or brings up to
// date the schema itself: one table per kind (see RecordTable), an index on the time stamp of
// every kind for the incremental reads, and for users a unique index on the lower-case e-mail.
//
// What a caller may rely on:
//  - Any thread may call any method; every thread gets its own connection, opened on first use
//    and closed when the thread ends or the store is destroyed.
//  - changedSince() gives the records whose time stamp is strictly later than `since`, deleted
//    ones included, in ascending id order. Users come without their password.
//  - save() stores a list of records of one kind as one transaction, all or nothing: a record
//    with id 0 gets the next free id; a record with any other id replaces the stored record of
//    that id, which must exist (otherwise ServiceError). Every saved record gets the same new
//    time stamp, later than every time stamp that the kind already holds: the later of the
//    present second and the newest existing stamp plus one second. Writes of one kind are
//    serialised (a mutex per kind in this process, and inside the transaction a database lock:
//    BEGIN IMMEDIATE on SQLite, a transaction-scoped advisory lock per kind on PostgreSQL,
//    which also covers other service processes on the same database), and the newest stamp is
//    read inside that lock, so concurrent writers can never hand out equal or decreasing
//    stamps, and a reader that sees a stamp also sees every earlier one of the kind.
//  - The saved records are returned as sent but for id and timestamp. For users, a non-empty
//    "Password" (the client's scrambled form) replaces the stored hash and an empty one keeps
//    it; an e-mail that another account already has (compared without regard to case) is
//    refused with ServiceError.
//  - Database failures throw StorageError; nothing of a failed save is stored.
#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <mutex>

#include "app/models/bag.h"
#include "app/models/confirmation.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "service/password_hasher.h"
#include "service/service_error.h"

class QSqlDatabase;

class ScheduleStore {
  public:
    explicit ScheduleStore(const QString& databaseUrl, PasswordHasher hasher = PasswordHasher());
    ~ScheduleStore();
    ScheduleStore(const ScheduleStore&) = delete;
    ScheduleStore& operator=(const ScheduleStore&) = delete;

    bool isPostgres() const { return postgres_; }

    template <class R>
    RecordList<R> changedSince(const DateTime& since);

    template <class R>
    RecordList<R> save(const RecordList<R>& records);

    // A new account: always a new id, never an administrator, not deleted; the e-mail and the
    // scrambled password must not be empty, and the e-mail must not be registered yet
    // (ServiceError with a message in Polish and English). The reply carries the password as
    // sent.
    User registerUser(const User& user);

    // The account whose e-mail matches without regard to case, whose stored hash matches the
    // scrambled password, and that is not deleted or locked, with the password as sent.
    // Otherwise a user with id 0 that carries the e-mail as sent and nothing else: the reply
    // does not tell whether the e-mail exists, and takes about as long either way.
    User login(const User& attempt);

    // The number of stored records of a kind, deleted ones included.
    template <class R>
    int64_t count();

    // True when no kind holds any record.
    bool isEmpty();

    const PasswordHasher& hasher() const { return hasher_; }

    // Closes the calling thread's connection, so that its next call opens a new one: after a
    // database failure the old connection may be dead (a restarted PostgreSQL server). Call it
    // only when no query of this thread is alive.
    void dropThreadConnection();

    // The message of a refused registration, Polish first.
    static QString emailTakenMessage();

  private:
    struct Connection;
    QSqlDatabase connection();
    QSqlDatabase openConnection(const QString& name);
    void migrate();

    const uint64_t instance_;
    bool postgres_ = false;
    QString driver_;
    QString path_;  // SQLite file
    QString host_, user_, password_, database_, options_;
    int port_ = -1;
    PasswordHasher hasher_;
    std::array<std::mutex, 9> kindMutexes_;
};

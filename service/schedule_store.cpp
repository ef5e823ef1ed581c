/*
 * Stores schedule records of eight kinds in SQLite or PostgreSQL through Qt SQL, on one connection
 * per thread and store instance. The constructor reads the database URL, checks the driver and
 * runs migrate(), which creates or widens every table and records the schema version inside one
 * write transaction. changedSince() selects records stamped after a cursor. save() assigns IDs and
 * one second-aligned stamp per batch, under a per-kind mutex and a database lock, so each batch's
 * stamp is newer than every stored one. Users get two extra columns: a lower-cased e-mail key and
 * a password hash made by the injected hasher.
 */
#include "service/schedule_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <set>
#include <vector>

#include "jux_common/classes/core/clock.h"
#include "service/record_table.h"

namespace {

// ---- Connections, one per thread and store ------------------------------------------------
//
// Qt SQL connections belong to the thread that opened them. Request threads come and go with
// the HTTP server, so each thread keeps the names of the connections it opened and removes
// them when it ends; the store removes whatever is left when it is destroyed. The registry
// makes sure each name is removed once, whoever comes first.

std::mutex& registryMutex() {
    // Function-local statics are built on first use, so any thread or store that reaches the
    // registry finds it constructed.
    static std::mutex mutex;
    return mutex;
}
std::set<QString>& registry() {
    static std::set<QString> names;
    return names;
}

// erase() reports whether the name was still registered. This is how a name dropped both at thread
// exit and by the store's destructor reaches removeDatabase only once.
void dropConnection(const QString& name) {
    std::lock_guard lock(registryMutex());
    if (registry().erase(name) > 0) QSqlDatabase::removeDatabase(name);
}

// Holds the names of the connections this thread opened. Its destructor runs at thread exit and
// drops those still registered.
struct ThreadConnections {
    std::vector<QString> names;
    ~ThreadConnections() {
        for (const QString& name : names) dropConnection(name);
    }
};
thread_local ThreadConnections tConnections;

// Connection names are "varn-service-<instance>-<thread>", so store 1 on thread 3 uses
// "varn-service-1-3". Each thread draws its number the first time it uses tThreadNumber.
std::atomic<uint64_t> gNextInstance{1};
std::atomic<uint64_t> gNextThread{1};
thread_local const uint64_t tThreadNumber = gNextThread++;

// ---- Statements -----------------------------------------------------------------------------

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    // The text joins the failed statement or step with the driver's message. answer() sends it
    // only to the log, never to the client.
    throw StorageError((what + QStringLiteral(": ") + error.text()).toStdString());
}

// Runs one statement. Statements with values are prepared and bound (every value that comes
// from a request travels this way); statements without are run as they are, since
// PostgreSQL cannot prepare DDL or transaction control.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    // The results are read once, front to back, so the driver need not keep rows for moving
    // backwards.
    query.setForwardOnly(true);
    if (values.isEmpty()) {
        if (!query.exec(sql)) fail(sql, query.lastError());
        return query;
    }
    if (!query.prepare(sql)) fail(sql, query.lastError());
    // Values bind positionally, in the order they are listed, to the ? marks in sql.
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) fail(sql, query.lastError());
    return query;
}

// A count of 3 gives "?, ?, ?", and 0 gives an empty text.
QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(u", ");
}

// One write transaction that holds the database's lock of one kind; rolled back unless
// committed.
class WriteTransaction {
  public:
    WriteTransaction(const QSqlDatabase& db, bool postgres, int lock) : db_(db) {
        if (postgres) {
            run(db_, QStringLiteral("BEGIN"));
            // pg_advisory_xact_lock holds until COMMIT or ROLLBACK, so transactions on any
            // connection that ask for the same lock number wait for each other.
            open_ = true;
            // The kind number is a constant of the code, not outside input.
            run(db_, QStringLiteral("SELECT pg_advisory_xact_lock(7305, %1)").arg(lock));
        } else {
            // IMMEDIATE takes SQLite's write lock now (waiting out the busy time-out), so the
            // newest stamp read next cannot change before this transaction ends.
            run(db_, QStringLiteral("BEGIN IMMEDIATE"));
            open_ = true;
        }
    }
    // Rolls back when commit() was not reached, for example when save() throws a ServiceError
    // mid-batch. It calls QSqlQuery directly because run() throws, and a destructor must not.
    ~WriteTransaction() {
        if (!open_) return;
        QSqlQuery query(db_);
        query.exec(QStringLiteral("ROLLBACK"));
    }
    // If COMMIT fails, run() throws before open_ is cleared, so the destructor still sends
    // ROLLBACK.
    void commit() {
        run(db_, QStringLiteral("COMMIT"));
        open_ = false;
    }

  private:
    QSqlDatabase db_;
    bool open_ = false;
};

// Gives nullopt for no row or a NULL value. MAX over an empty table yields NULL, which is why
// callers use value_or(0).
std::optional<int64_t> scalar(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& values = {}) {
    QSqlQuery query = run(db, sql, values);
    if (!query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toLongLong();
}

QString emailKey(const QString& email) {
    return email.toLower();
}

constexpr int64_t kSecond = 1000;

// Rounds toward negative infinity. 1500 gives 1000, while -1500 gives -1 second with a remainder
// of -500, which is lowered to -2 and returns -2000.
int64_t floorToSecond(int64_t milliseconds) {
    int64_t seconds = milliseconds / kSecond;
    if (milliseconds % kSecond < 0) --seconds;
    return seconds * kSecond;
}

template <class R>
QString tableName() {
    return record_table::quoted(QString::fromLatin1(ServiceTable<R>::kName));
}

template <class R>
void createTable(const QSqlDatabase& db, const QStringList& extra = {}) {
    const QString table = tableName<R>();
    run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                .arg(table, (record_table::columnDefinitions<R>() + extra).join(u", ")));
    // Columns that a newer description has and an older table lacks are added; every column
    // has a default (or allows NULL), so existing rows stay valid.
    const QSqlRecord existing = db.record(QString::fromLatin1(ServiceTable<R>::kName));
    for (const QString& definition : record_table::columnDefinitions<R>() + extra) {
        // Each definition starts with its double-quoted column name, so "\"email_key\" TEXT ..."
        // gives "\"email_key\"" and then email_key after stripping the quotes.
        const QString quotedName = definition.section(u' ', 0, 0);
        const QString name = quotedName.mid(1, quotedName.size() - 2);
        if (existing.indexOf(name) < 0)
            run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, definition));
    }
    // The index on timestamp serves changedSince() and save()'s MAX("timestamp").
    run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"timestamp\")")
                .arg(record_table::quoted(QString::fromLatin1(ServiceTable<R>::kName) +
                                          QStringLiteral("_timestamp")),
                     table));
}

}  // namespace

// ---- Construction and schema ---------------------------------------------------------------

ScheduleStore::ScheduleStore(const QString& databaseUrl, PasswordHasher hasher)
    : instance_(gNextInstance++), hasher_(std::move(hasher)) {
    if (databaseUrl.startsWith(QStringLiteral("sqlite:"))) {
        driver_ = QStringLiteral("QSQLITE");
        // Everything after "sqlite:" is the file path, so "sqlite:data.db" gives "data.db".
        path_ = databaseUrl.mid(7);
        if (path_.isEmpty()) throw std::invalid_argument("sqlite: URL without a file path");
    } else if (databaseUrl.startsWith(QStringLiteral("postgresql://")) ||
               databaseUrl.startsWith(QStringLiteral("postgres://"))) {
        postgres_ = true;
        driver_ = QStringLiteral("QPSQL");
        const QUrl url(databaseUrl, QUrl::StrictMode);
        if (!url.isValid()) throw std::invalid_argument("the PostgreSQL URL is not valid");
        host_ = url.host();
        // -1 when the URL has no port. openConnection() then leaves the driver's default port.
        port_ = url.port(-1);
        user_ = url.userName();
        password_ = url.password();
        // Drops the leading slash, so the path "/sched" names the database "sched".
        database_ = url.path().mid(1);
        const QUrlQuery query(url);
        // A host query item overrides the URL's host part.
        if (query.hasQueryItem(QStringLiteral("host")))
            host_ = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        if (database_.isEmpty())
            throw std::invalid_argument("the PostgreSQL URL names no database");
    } else {
        throw std::invalid_argument("the database URL must start with sqlite: or postgresql://");
    }
    if (!QSqlDatabase::isDriverAvailable(driver_))
        throw StorageError("the Qt SQL driver " + driver_.toStdString() + " is not installed");
    // Runs on the constructing thread, which opens that thread's connection.
    migrate();
}

ScheduleStore::~ScheduleStore() {
    // The trailing "-" keeps instance 1's prefix from matching instance 12's names.
    const QString prefix = QStringLiteral("varn-service-%1-").arg(instance_);
    std::vector<QString> mine;
    {
        std::lock_guard lock(registryMutex());
        // Names are copied out first because dropConnection() takes the same mutex. This also
        // removes connections of threads that are still alive.
        for (const QString& name : registry())
            if (name.startsWith(prefix)) mine.push_back(name);
    }
    for (const QString& name : mine) dropConnection(name);
}

void ScheduleStore::dropThreadConnection() {
    // The next connection() on this thread opens a new connection under the same name.
    dropConnection(QStringLiteral("varn-service-%1-%2").arg(instance_).arg(tThreadNumber));
}

QSqlDatabase ScheduleStore::connection() {
    const QString name = QStringLiteral("varn-service-%1-%2").arg(instance_).arg(tThreadNumber);
    // Reuses this thread's connection while Qt still holds it under this store's name.
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    return openConnection(name);
}

QSqlDatabase ScheduleStore::openConnection(const QString& name) {
    // The name is registered before open(), so a connection that fails to open is still removed
    // later.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver_, name);
    {
        std::lock_guard lock(registryMutex());
        registry().insert(name);
    }
    // A connection that was dropped and reopened on the same thread keeps a single entry in the
    // list.
    if (std::find(tConnections.names.begin(), tConnections.names.end(), name) ==
        tConnections.names.end())
        tConnections.names.push_back(name);
    if (postgres_) {
        db.setHostName(host_);
        if (port_ > 0) db.setPort(port_);
        db.setUserName(user_);
        db.setPassword(password_);
        db.setDatabaseName(database_);
    } else {
        db.setDatabaseName(path_);
        // Writers queue for the file's lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    }
    if (!db.open()) fail(QStringLiteral("cannot open the database"), db.lastError());
    if (postgres_)
        // "already exists, skipping" notices of the schema step would otherwise reach stderr.
        run(db, QStringLiteral("SET client_min_messages = WARNING"));
    else
        run(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    return db;
}

void ScheduleStore::migrate() {
    const QSqlDatabase db = connection();
    // The journal mode is set before any transaction starts, because SQLite does not switch to
    // write-ahead logging inside one.
    if (!postgres_) {
        // Write-ahead logging lets readers go on while one writer writes.
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    // Lock number 0 makes two services starting on the same database migrate one after the other.
    WriteTransaction transaction(db, postgres_, 0);
    run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"schema_version\" (\"version\" BIGINT NOT "
                           "NULL)"));
    // An empty version table yields NULL and so counts as version 0, a database not yet migrated.
    const int64_t version =
        scalar(db, QStringLiteral("SELECT MAX(\"version\") FROM \"schema_version\"")).value_or(0);
    constexpr int64_t kCurrentVersion = 1;
    if (version > kCurrentVersion)
        throw StorageError("the database was made by a newer service (schema version " +
                           std::to_string(version) + ")");

    createTable<Bag>(db);
    createTable<Fraction>(db);
    createTable<Location>(db);
    createTable<LocationBagFraction>(db);
    createTable<LocationBagTerm>(db);
    createTable<Term>(db);
    // These columns exist only in the table, not among the User record's columns. save() and
    // login() add or read them by name.
    createTable<User>(db, {QStringLiteral("\"email_key\" TEXT NOT NULL DEFAULT ''"),
                           QStringLiteral("\"password_hash\" TEXT NOT NULL DEFAULT ''")});
    createTable<Confirmation>(db);
    // The database itself refuses two users with the same e-mail key, in addition to save()'s
    // check.
    run(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS \"users_email_key\" ON \"users\" "
                           "(\"email_key\")"));

    // The table is kept to a single row holding the current version.
    if (version < kCurrentVersion) {
        run(db, QStringLiteral("DELETE FROM \"schema_version\""));
        run(db, QStringLiteral("INSERT INTO \"schema_version\" (\"version\") VALUES (?)"),
            {QVariant(qlonglong(kCurrentVersion))});
    }
    transaction.commit();
}

QString ScheduleStore::emailTakenMessage() {
    return QString::fromUtf8(
        "Konto z tym adresem e-mail już istnieje. / An account with this e-mail address already "
        "exists.");
}

// ---- Reads --------------------------------------------------------------------------------

template <class R>
RecordList<R> ScheduleStore::changedSince(const DateTime& since) {
    // The comparison is strict, and each later batch is stamped at least one second after the
    // newest stored stamp. A client that passes the newest stamp it has received therefore gets
    // every later batch and none it already has.
    const QSqlDatabase db = connection();
    QSqlQuery query =
        run(db,
            QStringLiteral("SELECT %1 FROM %2 WHERE \"timestamp\" > ? ORDER BY \"id\"")
                .arg(record_table::columns<R>().join(u", "), tableName<R>()),
            {QVariant(qlonglong(since.millisecondsSinceEpoch()))});
    RecordList<R> records;
    while (query.next())
        records.push_back(std::make_shared<const R>(record_table::fromRow<R>(query)));
    return records;
}

template <class R>
int64_t ScheduleStore::count() {
    return scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableName<R>()))
        .value_or(0);
}

bool ScheduleStore::isEmpty() {
    // Issues one COUNT query per kind, and reports empty only when all eight return 0.
    return count<Bag>() + count<Fraction>() + count<Location>() + count<LocationBagFraction>() +
               count<LocationBagTerm>() + count<Term>() + count<User>() + count<Confirmation>() ==
           0;
}

// ---- Writes -------------------------------------------------------------------------------

template <class R>
RecordList<R> ScheduleStore::save(const RecordList<R>& records) {
    // Password hashes are slow on purpose; they are made before the kind's lock is taken.
    std::vector<std::string> hashes(records.size());
    // A User with an empty password gets no hash, and its stored hash is left as it is.
    if constexpr (std::is_same_v<R, User>) {
        for (size_t i = 0; i < records.size(); ++i)
            if (!records[i]->password.isEmpty()) hashes[i] = hasher_.hash(records[i]->password);
    }

    const QString table = tableName<R>();
    const QStringList columns = record_table::columns<R>();
    // kLock picks this kind's in-process mutex. It serialises threads of this service before they
    // take the database lock.
    std::lock_guard lock(kindMutexes_[ServiceTable<R>::kLock]);
    const QSqlDatabase db = connection();
    WriteTransaction transaction(db, postgres_, ServiceTable<R>::kLock);

    // With now at 5700 ms and a newest stamp of 5200 ms, now floors to 5000, the newest gives 5000
    // + 1000 = 6000, and the stamp is 6000.
    const int64_t now = floorToSecond(Clock::nowMilliseconds());
    const auto newest = scalar(db, QStringLiteral("SELECT MAX(\"timestamp\") FROM %1").arg(table));
    const int64_t stamp = newest ? std::max(now, floorToSecond(*newest) + kSecond) : now;
    // New IDs continue from the largest existing one, so an empty table starts at 1.
    int64_t nextId =
        scalar(db, QStringLiteral("SELECT MAX(\"id\") FROM %1").arg(table)).value_or(0) + 1;

    RecordList<R> saved;
    saved.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        R record = *records[i];
        // ID 0 means a new record. Any other ID must already exist; otherwise a ServiceError rolls
        // back the whole batch.
        const bool isNew = record.id == 0;
        if (isNew) {
            record.id = nextId++;
        } else if (!scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE \"id\" = ?").arg(table),
                           {QVariant(qlonglong(record.id))})) {
            throw ServiceError(QStringLiteral("%1 with ID %2 does not exist.")
                                   .arg(QString::fromLatin1(R::kindName()))
                                   .arg(record.id));
        }
        // Every record in the batch shares this one stamp.
        record.timestamp = DateTime::fromMillisecondsSinceEpoch(stamp, false);

        QStringList names = columns;
        QVariantList values = record_table::values(record);
        if constexpr (std::is_same_v<R, User>) {
            if (record.email.isEmpty()) throw ServiceError(QStringLiteral("User: empty e-mail."));
            const QString key = emailKey(record.email);
            // Another row holding this key means the address is taken. Excluding the record's own
            // ID lets a user be saved again with an unchanged e-mail.
            if (scalar(db,
                       QStringLiteral(
                           "SELECT \"id\" FROM \"users\" WHERE \"email_key\" = ? AND \"id\" <> ?"),
                       {QVariant(key), QVariant(qlonglong(record.id))}))
                throw ServiceError(emailTakenMessage());
            names << QStringLiteral("\"email_key\"");
            values << QVariant(key);
            // When there is no new hash, the column is not written: an update keeps the stored
            // hash, and an insert gets the default ''.
            if (!hashes[i].empty()) {
                names << QStringLiteral("\"password_hash\"");
                values << QVariant(QString::fromStdString(hashes[i]));
            }
        }

        if (isNew) {
            run(db,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(u", "), placeholders(names.size())),
                values);
        } else {
            QStringList assignments;
            // Assigns every column after the first, and values.first() is bound to the WHERE,
            // which treats the first column as the ID. With names [id, a, b], this builds "a = ?,
            // b = ?" with bound values [a, b, id].
            for (qsizetype c = 1; c < names.size(); ++c)
                assignments << names[c] + QStringLiteral(" = ?");
            QVariantList bound = values.mid(1);
            bound << values.first();
            run(db,
                QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?")
                    .arg(table, assignments.join(u", ")),
                bound);
        }
        // Each stored record carries its assigned ID and the batch stamp.
        saved.push_back(std::make_shared<const R>(std::move(record)));
    }
    transaction.commit();
    return saved;
}

// ---- Accounts -----------------------------------------------------------------------------

User ScheduleStore::registerUser(const User& user) {
    if (user.email.trimmed().isEmpty())
        throw ServiceError(QString::fromUtf8(
            "Adres e-mail nie może być pusty. / The e-mail address must not be empty."));
    if (user.password.isEmpty())
        throw ServiceError(
            QString::fromUtf8("Hasło nie może być puste. / The password must not be empty."));
    User account = user;
    // Whatever the payload says, a registration is always inserted as a new user that is neither
    // admin nor deleted.
    account.id = 0;
    account.admin = false;
    account.deleted = false;
    return *save<User>({std::make_shared<const User>(std::move(account))}).front();
}

User ScheduleStore::login(const User& attempt) {
    const QSqlDatabase db = connection();
    QSqlQuery query = run(db,
                          QStringLiteral("SELECT %1, \"password_hash\" FROM \"users\" WHERE "
                                         "\"email_key\" = ?")
                              .arg(record_table::columns<User>().join(u", ")),
                          {QVariant(emailKey(attempt.email))});
    // An unknown address or an empty password still spends a verification's time. A miss then
    // takes about as long as a wrong password.
    if (query.next() && !attempt.password.isEmpty()) {
        User account = record_table::fromRow<User>(query);
        // The hash is the extra column selected after all the record's columns.
        const std::string hash = query.value(static_cast<int>(record_table::columns<User>().size()))
                                     .toString()
                                     .toStdString();
        // A deleted account fails exactly as a wrong password does.
        if (hasher_.verify(attempt.password, hash) && !account.deleted) {
            account.password = attempt.password;
            return account;
        }
    } else {
        hasher_.spendVerifyTime(attempt.password);
    }
    // The failure result is a default User carrying only the attempt's e-mail.
    User nobody;
    nobody.email = attempt.email;
    return nobody;
}

// Explicit instantiations let other files call these member templates for the eight kinds, whose
// definitions exist only here. A new kind needs its own line below.
#define VARN_STORE_KIND(R)                                                  \
    template RecordList<R> ScheduleStore::changedSince<R>(const DateTime&); \
    template RecordList<R> ScheduleStore::save<R>(const RecordList<R>&);    \
    template int64_t ScheduleStore::count<R>();
VARN_STORE_KIND(Bag)
VARN_STORE_KIND(Fraction)
VARN_STORE_KIND(Location)
VARN_STORE_KIND(LocationBagFraction)
VARN_STORE_KIND(LocationBagTerm)
VARN_STORE_KIND(Term)
VARN_STORE_KIND(User)
VARN_STORE_KIND(Confirmation)
#undef VARN_STORE_KIND

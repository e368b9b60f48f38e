#include "data/settings/SqliteStore.h"

#include "data/settings/SqliteStoreException.h"
#include "platform/PrivateFiles.h"
#include "sqlite/Database.h"
#include "sqlite/BusyRetry.h"
#include "sqlite/SQLiteApi.h"
#include "sqlite/SQLiteCommand.h"
#include "sqlite/SQLiteException.h"

#include <algorithm>
#include <thread>

namespace vanrik {

namespace {
// The store's busy handler does all the waiting; the command layer's own retries come on top of it
// only once the budget is spent, so they must not pause.
BusySleeper noPause()
{
    return [](std::chrono::milliseconds) {};
}
} // namespace

SqliteStore::OperationScope::OperationScope(SqliteStore& store) : m_store(store), m_outermost(!store.m_deadline)
{
    if (!m_outermost)
        return;
    const auto deadline = std::chrono::steady_clock::now() + BusyTimeout;
    m_store.m_deadline = deadline;
    // The processes of the system take turns at the file before SQLite's own locks, which only a polling busy
    // handler waits for. Without the side file (a read-only folder) SQLite's locks still keep the file whole.
    if (m_store.m_turn.Acquire(deadline) == QueuedFileLock::Result::TimedOut) {
        m_store.m_deadline.reset();
        throw SqliteStoreException(
            QStringLiteral("The %1 database is in use by another process.").arg(m_store.DatabaseKind()), SQLITE_BUSY);
    }
}

SqliteStore::OperationScope::~OperationScope()
{
    if (!m_outermost)
        return;
    m_store.m_turn.Release();
    m_store.m_deadline.reset();
}

int SqliteStore::onBusy(void* self, int count) noexcept
{
    auto* store = static_cast<SqliteStore*>(self);
    const auto now = std::chrono::steady_clock::now();
    // Outside an operation each wait has a budget of its own.
    if (count == 0)
        store->m_waitStart = now;
    const auto deadline = store->m_deadline.value_or(store->m_waitStart + BusyTimeout);
    if (now >= deadline)
        return 0;
    const auto pause = std::chrono::milliseconds(count < 10 ? 1 + 2 * count : 25);
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    return 1;
}

SqliteStore::SqliteStore(QString path)
    : m_path(std::move(path)), m_turn(m_path + QStringLiteral(".queue"))
{
    if (m_path.isEmpty())
        throw ArgumentNullError(QStringLiteral("path"));
}

SqliteStore::~SqliteStore()
{
    if (m_connection)
        sqlite3_close_v2(m_connection);
}

void SqliteStore::Open()
{
    if (m_connection)
        return;
    if (m_disposed)
        throw SqliteStoreException(QStringLiteral("The ") + DatabaseKind() + QStringLiteral(" database is not open."));
    OperationScope operation(*this);
    // SQLite would create the file with the process's default mode; an empty file is a valid empty database.
    PrivateFiles::CreateEmpty(m_path);
    try {
        m_connection = Database::OpenConnection(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } catch (const SQLiteException& e) {
        const int rc = e.ExtendedErrorCode();
        throw SqliteStoreException(QStringLiteral("Could not open the ") + DatabaseKind()
                                       + QStringLiteral(" database (rc=") + QString::number(rc) + QStringLiteral(")."),
                                   rc & 0xff);
    }
    Exec(QStringLiteral("PRAGMA busy_timeout=3000;"));
    // Replaces the handler the pragma set: the budget is per operation, not per statement.
    sqlite3_busy_handler(m_connection, &SqliteStore::onBusy, this);
    Exec(QStringLiteral("PRAGMA journal_mode=DELETE;"));
    Migrate();
}

sqlite3* SqliteStore::RequireDb() const
{
    if (!m_connection)
        throw SqliteStoreException(QStringLiteral("The ") + DatabaseKind() + QStringLiteral(" database is not open."));
    return m_connection;
}

void SqliteStore::throwStoreError(const SQLiteException& e) const
{
    const int code = e.ResultCode();
    if (code == SQLITE_ROW)
        throw SqliteStoreException(
            QStringLiteral("Unexpected step result %1 for '%2'.").arg(code).arg(e.Sql()), code);
    // A lock held past the budget by another program says so in words the user can act on.
    if (isBusyResult(code & 0xff))
        throw SqliteStoreException(QStringLiteral("The %1 database is in use by another process.").arg(DatabaseKind()),
                                   code & 0xff);
    const QString message =
        m_connection ? SQLiteException::GetErrorMessage(m_connection) : QStringLiteral("no connection");
    throw SqliteStoreException(QStringLiteral("SQLite error %1: %2").arg(code).arg(message), code & 0xff);
}

void SqliteStore::Exec(const QString& sql)
{
    sqlite3* db = RequireDb();
    Guard([&] {
        SQLiteReader reader = SQLiteCommand(db, sql, {}, noPause()).ExecuteReader();
        while (reader.Read()) {
        }
    });
}

void SqliteStore::TryExec(const QString& sql) noexcept
{
    if (!m_connection)
        return;
    try {
        Exec(sql);
    } catch (...) {
    }
}

qint64 SqliteStore::ExecuteScalarLong(const QString& sql)
{
    sqlite3* db = RequireDb();
    return Guard([&] {
        SQLiteReader reader = SQLiteCommand(db, sql, {}, noPause()).ExecuteReader();
        return reader.Read() ? reader.GetInt64(0) : qint64(0);
    });
}

void SqliteStore::ExecuteNonQuery(const QString& sql, const SQLiteParameters& parameters)
{
    sqlite3* db = RequireDb();
    Guard([&] { SQLiteCommand(db, sql, parameters, noPause()).ExecuteNonQuery(); });
}

SQLiteReader SqliteStore::ExecuteReader(const QString& sql, const SQLiteParameters& parameters)
{
    sqlite3* db = RequireDb();
    return Guard([&] { return SQLiteCommand(db, sql, parameters, noPause()).ExecuteReader(); });
}

void SqliteStore::InTransaction(const std::function<void()>& work)
{
    OperationScope operation(*this);
    Exec(QStringLiteral("BEGIN IMMEDIATE;"));
    try {
        work();
        Exec(QStringLiteral("COMMIT;"));
    } catch (...) {
        TryExec(QStringLiteral("ROLLBACK;"));
        throw;
    }
}

void SqliteStore::RunMigrationStep(const QStringList& statements)
{
    InTransaction([&] {
        for (const QString& sql : statements)
            Exec(sql);
    });
}

void SqliteStore::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_connection) {
        sqlite3_close_v2(m_connection);
        m_connection = nullptr;
    }
}

} // namespace vanrik

#include "sqlite/Database.h"

#include "sqlite/DatabaseErrors.h"
#include "sqlite/SQLiteCommand.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/PoolWork.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <map>
#include <algorithm>
#include <mutex>
#include <vector>
#include "sqlite/SQLiteApi.h"

namespace vanrik {

namespace {
// A pool of two threads of its own (one project's slow disk does not hold another database's work), left to the end
// of the process.
QThreadPool* twoThreadPool()
{
    auto* made = new QThreadPool;
    made->setMaxThreadCount(2);
    return made;
}

// Commits wait for the disk here: never on the window's thread, never behind long work on the global pool.
QThreadPool& commitPool()
{
    static QThreadPool* const pool = twoThreadPool();
    return *pool;
}

// The steps of backups run here: a step holds the transaction lock, so it must not wait behind long work on the
// global pool (decoding plans, search) while the edits wait for it.
QThreadPool& backupPool()
{
    static QThreadPool* const pool = twoThreadPool();
    return *pool;
}

std::recursive_mutex s_currentMutex;
Database* s_current = nullptr;
std::once_flag s_errorLogOnce;

// Files are opened with SQLite's default VFS here; Windows needs its long-path VFS.
const char* vfsName()
{
    return nullptr;
}

void setCurrent(Database* db)
{
    std::lock_guard lock(s_currentMutex);
    s_current = db;
}

void clearCurrent(Database* db)
{
    std::lock_guard lock(s_currentMutex);
    if (s_current == db)
        s_current = nullptr;
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}
} // namespace

void databaseErrorLog(void*, int errorCode, const char* message)
{
    std::lock_guard lock(s_currentMutex);
    if (s_current)
        s_current->ErrorLogUpdate(errorCode, QString::fromUtf8(message));
}

namespace {
void installErrorLog()
{
    std::call_once(s_errorLogOnce, [] {
        // Only possible before SQLite initialises; every connection of the program opens through here.
        sqlite3_config(SQLITE_CONFIG_LOG, &databaseErrorLog, nullptr);
    });
}
} // namespace

Database::Database(std::shared_ptr<IDatabaseSchema> schema, std::shared_ptr<ILogger> logger,
                   std::shared_ptr<IDelay> delay)
    : m_lock(TransactionLock::create(std::move(delay))), m_schema(std::move(schema)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
    setCurrent(this);
}

Database::~Database()
{
    try {
        Dispose();
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("Closing the database failed: {Message}"), {QString::fromUtf8(e.what())});
    }
    clearCurrent(this);
}

void Database::ErrorLogUpdate(int errorCode, const QString& message)
{
    m_logger->LogError(QStringLiteral("SQLite Error: {ErrorCode} {Message}"), {errorCode, message});
    if (m_telemetry)
        m_telemetry(QStringLiteral("SQLiteNativeError"),
                    {{QStringLiteral("ErrorCode"), QString::number(errorCode)}, {QStringLiteral("Message"), message}});
}

sqlite3* Database::OpenConnection(const QString& path, int flags)
{
    installErrorLog();
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection, flags | SQLITE_OPEN_FULLMUTEX, vfsName());
    if (rc != SQLITE_OK) {
        try {
            SQLiteException::ThrowSqliteError(connection, QStringLiteral("Could not open Database"));
        } catch (...) {
            sqlite3_close_v2(connection);
            throw;
        }
    }
    return connection;
}

void Database::Open(const QString& path, SQLiteOpenMode mode)
{
    if (m_disposed)
        throw ObjectDisposedError(QStringLiteral("Cannot access a disposed object. Object name: 'Database'."));
    if (m_connection)
        throw InvalidOperationError(QStringLiteral("Database already open"));
    m_path = path;
    m_openMode = mode;
    m_connection = OpenConnection(path, int(mode));
    m_statements = std::make_shared<StatementCache>(m_connection);
    m_isOpen = true;
    sqlite3_busy_timeout(m_connection, m_busyTimeoutMs);
}

void Database::closeConnection()
{
    m_isOpen = false;
    if (m_statements)
        m_statements->Clear();
    m_statements.reset();
    sqlite3* connection = std::exchange(m_connection, nullptr);
    if (connection && sqlite3_close_v2(connection) != SQLITE_OK)
        throw SQLiteException(QStringLiteral("Could not close database"), SQLiteExceptionSubType::SQLITE_GENERAL);
}

QCoro::Task<void> Database::Reopen(QString path, std::function<void()> whileClosed)
{
    const std::shared_ptr<WorkerState> state = m_workers;
    const bool acquired = co_await m_lock->WaitAsync(m_transactionTimeout);
    if (!acquired)
        throwLockFailure(*state, QStringLiteral("Could not acquire transaction lock in a reasonable time."));
    throwIfDisposed(*state);
    std::exception_ptr failure;
    try {
        const QString closed = m_path;
        closeConnection();
        QString next = path;
        try {
            if (whileClosed)
                whileClosed();
        } catch (...) {
            failure = std::current_exception();
            next = closed;
        }
        Open(next, m_openMode);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    releaseLock();
    if (failure)
        std::rethrow_exception(failure);
}

void Database::setBusyTimeoutMs(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_connection)
        sqlite3_busy_timeout(m_connection, ms);
}

void Database::setExtensions(const QString& defaultExtension, const QStringList& allowedExtensions)
{
    m_defaultExtension = defaultExtension;
    if (!allowedExtensions.isEmpty())
        m_allowedExtensions = allowedExtensions;
}

sqlite3* Database::requireConnection() const
{
    if (!m_connection)
        throw InvalidOperationError(QStringLiteral("conn not set up"));
    return m_connection;
}

void Database::throwLockFailure(const WorkerState& state, const QString& timeoutMessage)
{
    throwIfDisposed(state);
    throw TimeoutError(timeoutMessage);
}

QCoro::Task<void> Database::StartTransaction(bool immediate)
{
    // The lock is the owner's own unit's: waiting for it would wait for ever.
    if (UnitJoined())
        throw InvalidOperationError(QStringLiteral("Inside a unit, writes go through Write."));
    // The wait may end after the Database was disposed and freed: only what outlives it is read then.
    const std::shared_ptr<WorkerState> state = m_workers;
    const bool acquired = co_await m_lock->WaitAsync(m_transactionTimeout);
    if (!acquired)
        throwLockFailure(*state, QStringLiteral("Could not acquire transaction lock in a reasonable time."));
    throwIfDisposed(*state);
    try {
        ExecuteQueryRaw(immediate ? QStringLiteral("BEGIN IMMEDIATE;") : QStringLiteral("BEGIN;"));
    } catch (...) {
        releaseLock();
        throw;
    }
    m_changesAtBegin = changesSoFar();
}

qint64 Database::changesSoFar() const
{
    return m_connection ? sqlite3_total_changes64(m_connection) : 0;
}

void Database::noteCommitted()
{
    // Only a unit that changed rows shows that the file takes writes again.
    if (changesSoFar() != m_changesAtBegin)
        m_writeFailureTold = false;
}

void Database::CommitTransaction(bool skipCommit)
{
    if (!skipCommit) {
        try {
            ExecuteQueryRaw(QStringLiteral("COMMIT;"));
        } catch (...) {
            // A unit that could not be committed is undone, never left half open for the next writer.
            rollbackQuietly();
            releaseLock();
            throw;
        }
        noteCommitted();
    }
    releaseLock();
}

void Database::rollbackQuietly() noexcept
{
    if (!m_connection || sqlite3_get_autocommit(m_connection) != 0)
        return;
    char* error = nullptr;
    if (sqlite3_exec(m_connection, "ROLLBACK;", nullptr, nullptr, &error) != SQLITE_OK) {
        m_logger->LogWarning(QStringLiteral("Rollback failed: {Message}"), {QString::fromUtf8(error ? error : "")});
    }
    sqlite3_free(error);
}

void Database::RollbackTransaction() noexcept
{
    rollbackQuietly();
    releaseLock();
}

void Database::rollbackUnitPart() noexcept
{
    // Nothing to undo when SQLite already ended the whole transaction.
    if (!m_connection || sqlite3_get_autocommit(m_connection) != 0)
        return;
    char* error = nullptr;
    if (sqlite3_exec(m_connection, "ROLLBACK TO unit_part; RELEASE unit_part;", nullptr, nullptr, &error) != SQLITE_OK)
        m_logger->LogWarning(QStringLiteral("Rollback of a unit's part failed: {Message}"),
                             {QString::fromUtf8(error ? error : "")});
    sqlite3_free(error);
}

std::exception_ptr Database::openUnit() noexcept
{
    try {
        ExecuteQueryRaw(QStringLiteral("BEGIN IMMEDIATE;"));
    } catch (...) {
        return std::current_exception();
    }
    m_changesAtBegin = changesSoFar();
    m_unitOpen = true;
    m_unitFailure = nullptr;
    return nullptr;
}

QCoro::Task<void> Database::BeginUnit()
{
    if (m_disposed)
        throw ObjectDisposedError(QStringLiteral("Cannot access a disposed object. Object name: 'Database'."));
    // The owner of an open unit cannot begin another; anybody else queues like any writer.
    if (UnitJoined())
        throw InvalidOperationError(QStringLiteral("A unit is already open."));
    PendingWrite entry{{}, {}, nullptr, true};
    if (std::shared_ptr<WriteOutcome> outcome = lockOrQueue(entry)) {
        QCoro::Task<void> opened = awaitQueued(std::move(outcome));
        co_await std::move(opened);
        co_return;
    }
    if (const std::exception_ptr failure = openUnit()) {
        releaseLock();
        std::rethrow_exception(failure);
    }
}

void Database::requireCommittableUnit()
{
    if (!m_unitOpen)
        throw InvalidOperationError(QStringLiteral("No unit is open."));
    // Undone, but the unit stays the owner's until RollbackUnit: nobody else writes while it puts its objects back.
    if (m_unitFailure) {
        rollbackQuietly();
        std::rethrow_exception(m_unitFailure);
    }
}

void Database::endCommittedUnit()
{
    noteCommitted();
    m_unitOpen = false;
    releaseLock();
}

void Database::CommitUnit()
{
    requireCommittableUnit();
    try {
        ExecuteQueryRaw(QStringLiteral("COMMIT;"));
    } catch (...) {
        rollbackQuietly();
        m_unitFailure = std::current_exception();
        throw;
    }
    endCommittedUnit();
}

QCoro::Task<void> Database::CommitUnitAsync()
{
    requireCommittableUnit();
    const std::shared_ptr<WorkerState> state = m_workers;
    QCoro::Task<CommitOutcome> commit = commitOnWorker(state, m_connection, m_sleeper);
    const std::exception_ptr failure = (co_await std::move(commit)).failure;
    // Closing ended the unit meanwhile: what it committed is in the file, nothing else of the Database is left.
    if (state->disposed) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    if (failure) {
        reportFailure(failure);
        rollbackQuietly();
        m_unitFailure = failure;
        std::rethrow_exception(failure);
    }
    endCommittedUnit();
}

void Database::RollbackUnit() noexcept
{
    if (!m_unitOpen)
        return;
    m_unitOpen = false;
    m_unitFailure = nullptr;
    rollbackQuietly();
    releaseLock();
}

void Database::putBack(const std::function<void()>& rolledBack) noexcept
{
    if (!rolledBack)
        return;
    try {
        rolledBack();
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Putting back a rolled back write failed: {Message}"),
                             {QString::fromUtf8(e.what())});
    } catch (...) {
    }
}

std::exception_ptr Database::runPart(const std::function<void()>& unit, const std::function<void()>& rolledBack) noexcept
{
    std::exception_ptr failure;
    try {
        if (m_connection && m_isOpen && sqlite3_get_autocommit(m_connection) != 0) {
            // SQLite ended the unit's transaction (a failed write undid all of it, or its commit failed): the parts
            // from here on are held in a new one that is never committed, so nothing of the unit counts alone.
            if (!m_unitFailure)
                m_unitFailure = std::make_exception_ptr(
                    InvalidOperationError(QStringLiteral("The unit's transaction ended before its commit.")));
            ExecuteQueryRaw(QStringLiteral("BEGIN IMMEDIATE;"));
        }
        ExecuteQueryRaw(QStringLiteral("SAVEPOINT unit_part;"));
        try {
            unit();
            ExecuteQueryRaw(QStringLiteral("RELEASE unit_part;"));
        } catch (...) {
            rollbackUnitPart();
            throw;
        }
        return nullptr;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!m_unitFailure && m_connection && sqlite3_get_autocommit(m_connection) != 0)
        m_unitFailure = failure;
    putBack(rolledBack);
    return failure;
}

std::size_t Database::runBatchUnits(std::vector<PendingWrite>& batch, std::exception_ptr& whole) noexcept
{
    std::size_t ran = 0;
    try {
        ExecuteQueryRaw(QStringLiteral("BEGIN IMMEDIATE;"));
        m_changesAtBegin = changesSoFar();
        for (; ran < batch.size(); ++ran) {
            PendingWrite& entry = batch[ran];
            try {
                ExecuteQueryRaw(QStringLiteral("SAVEPOINT unit_part;"));
                entry.unit();
                ExecuteQueryRaw(QStringLiteral("RELEASE unit_part;"));
            } catch (...) {
                entry.outcome->failure = std::current_exception();
                rollbackUnitPart();
            }
            // SQLite ended the whole transaction on this failure (a full disk): the units before it went with it.
            if (sqlite3_get_autocommit(m_connection) != 0) {
                whole = entry.outcome->failure;
                return ran + 1;
            }
        }
    } catch (...) {
        whole = std::current_exception();
        rollbackQuietly();
        // The first unit takes the failure to begin; the others try again on their own.
        return std::max<std::size_t>(ran, 1);
    }
    return ran;
}

bool Database::anyWritten(const std::vector<PendingWrite>& batch, std::size_t ran) noexcept
{
    for (std::size_t i = 0; i < ran && i < batch.size(); ++i)
        if (!batch[i].outcome->failure)
            return true;
    return false;
}

void Database::finishBatch(std::vector<PendingWrite>& batch, std::size_t ran, const std::exception_ptr& whole) noexcept
{
    for (std::size_t i = 0; i < ran; ++i) {
        PendingWrite& entry = batch[i];
        if (whole && !entry.outcome->failure)
            entry.outcome->failure = whole;
        if (entry.outcome->failure)
            putBack(entry.rolledBack);
        entry.outcome->done.finish();
    }
    if (ran >= batch.size())
        return;
    std::lock_guard guard(m_pendingMutex);
    for (std::size_t i = batch.size(); i-- > ran;)
        m_pendingWrites.push_front(std::move(batch[i]));
}

void Database::writeBatch(std::vector<PendingWrite>& batch) noexcept
{
    std::exception_ptr whole;
    const std::size_t ran = runBatchUnits(batch, whole);
    if (!whole && anyWritten(batch, ran)) {
        try {
            ExecuteQueryRaw(QStringLiteral("COMMIT;"));
            noteCommitted();
        } catch (...) {
            whole = std::current_exception();
            rollbackQuietly();
        }
    } else {
        rollbackQuietly();
    }
    finishBatch(batch, ran, whole);
}

QCoro::Task<Database::CommitOutcome> Database::commitOnWorker(std::shared_ptr<WorkerState> state,
                                                              sqlite3* connection, BusySleeper sleeper)
{
    std::function<void()> commit = [connection, sleeper = std::move(sleeper)] {
        // The connection's mutex spans the step and the reading of its error, which a read on the window's thread
        // could otherwise replace in between.
        sqlite3_mutex* mutex = sqlite3_db_mutex(connection);
        sqlite3_mutex_enter(mutex);
        try {
            SQLiteCommand(connection, QStringLiteral("COMMIT;"), {}, sleeper).ExecuteNonQuery();
        } catch (...) {
            sqlite3_mutex_leave(mutex);
            throw;
        }
        sqlite3_mutex_leave(mutex);
    };
    try {
        QCoro::Task<void> running = runOnWorker(std::move(state), std::move(commit), &commitPool());
        co_await std::move(running);
    } catch (...) {
        co_return CommitOutcome{std::current_exception()};
    }
    co_return CommitOutcome{};
}

QCoro::Task<bool> Database::writeBatchAsync(std::vector<PendingWrite> batch)
{
    const std::shared_ptr<WorkerState> state = m_workers;
    std::exception_ptr whole;
    const std::size_t ran = runBatchUnits(batch, whole);
    if (!whole && anyWritten(batch, ran)) {
        m_committing = batch[ran - 1].outcome;
        QCoro::Task<CommitOutcome> commit = commitOnWorker(state, m_connection, m_sleeper);
        const std::exception_ptr failure = (co_await std::move(commit)).failure;
        if (state->disposed) {
            // Closing waited for the commit; only the outcomes are left, and no logger to tell of a failure.
            for (std::size_t i = 0; i < ran; ++i) {
                PendingWrite& entry = batch[i];
                if (failure && !entry.outcome->failure)
                    entry.outcome->failure = failure;
                if (entry.outcome->failure && entry.rolledBack) {
                    try {
                        entry.rolledBack();
                    } catch (...) {
                    }
                }
                entry.outcome->done.finish();
            }
            co_return false;
        }
        if (m_committing == batch[ran - 1].outcome)
            m_committing.reset();
        if (failure) {
            reportFailure(failure);
            rollbackQuietly();
            whole = failure;
        } else {
            noteCommitted();
        }
    } else {
        rollbackQuietly();
    }
    finishBatch(batch, ran, whole);
    co_return true;
}

bool Database::takePending(std::vector<PendingWrite>& batch, PendingWrite& opener)
{
    std::lock_guard guard(m_pendingMutex);
    if (m_pendingWrites.empty())
        return false;
    while (!m_pendingWrites.empty() && !m_pendingWrites.front().opensUnit && batch.size() < kUnitsPerCommit) {
        batch.push_back(std::move(m_pendingWrites.front()));
        m_pendingWrites.pop_front();
    }
    if (batch.empty()) {
        opener = std::move(m_pendingWrites.front());
        m_pendingWrites.pop_front();
    }
    return true;
}

bool Database::writePending()
{
    for (;;) {
        PendingWrite next;
        std::vector<PendingWrite> batch;
        if (!takePending(batch, next))
            return false;
        if (!batch.empty()) {
            writeBatch(batch);
            continue;
        }
        // A unit is opened only for an owner that can still write into it; one that cannot begin lets the queue go on.
        next.outcome->failure =
            m_workers->disposed
                ? std::make_exception_ptr(
                      ObjectDisposedError(QStringLiteral("Cannot access a disposed object. Object name: 'Database'.")))
                : openUnit();
        next.outcome->done.finish();
        if (!next.outcome->failure)
            return true;
    }
}

QCoro::Task<void> Database::drainQueue()
{
    // Only these are used once a commit has run: the Database may have been disposed and freed meanwhile.
    const std::shared_ptr<WorkerState> state = m_workers;
    const std::shared_ptr<TransactionLock> lock = m_lock;
    for (;;) {
        PendingWrite next;
        std::vector<PendingWrite> batch;
        if (!takePending(batch, next)) {
            m_lock->Release();
            // A unit asked for between the last look and the release would wait for a release that never comes.
            {
                std::lock_guard guard(m_pendingMutex);
                if (m_pendingWrites.empty())
                    co_return;
            }
            // Whoever holds the lock now writes them when it lets go.
            if (!m_lock->TryAcquire())
                co_return;
            continue;
        }
        if (!batch.empty()) {
            QCoro::Task<bool> writing = writeBatchAsync(std::move(batch));
            const bool stillOpen = co_await std::move(writing);
            if (!stillOpen) {
                lock->Release();
                co_return;
            }
            continue;
        }
        next.outcome->failure = openUnit();
        next.outcome->done.finish();
        // The unit holds the lock now, until its owner ends it.
        if (!next.outcome->failure)
            co_return;
    }
}

void Database::releaseLock()
{
    if (m_workers->disposed) {
        m_lock->Release();
        return;
    }
    {
        std::lock_guard guard(m_pendingMutex);
        if (m_pendingWrites.empty()) {
            m_lock->Release();
            return;
        }
    }
    // The queue is written before anyone else takes the lock; the task holds it meanwhile.
    fireAndForget(drainQueue());
}

QCoro::Task<void> Database::Write(std::function<void()> unit, std::function<void()> rolledBack)
{
    if (m_disposed)
        throw ObjectDisposedError(QStringLiteral("Cannot access a disposed object. Object name: 'Database'."));
    if (UnitJoined()) {
        if (const std::exception_ptr failure = runPart(unit, rolledBack))
            std::rethrow_exception(failure);
        co_return;
    }
    PendingWrite entry{std::move(unit), std::move(rolledBack), nullptr, false};
    if (std::shared_ptr<WriteOutcome> outcome = lockOrQueue(entry)) {
        QCoro::Task<void> written = awaitQueued(std::move(outcome));
        co_await std::move(written);
        co_return;
    }
    // The statements run now; the wait for the disk runs on the write queue's thread, holding the lock, so edits
    // asked for meanwhile queue behind this one. Only what outlives the Database is read once the commit is done.
    const std::shared_ptr<TransactionLock> lock = m_lock;
    const std::shared_ptr<WriteOutcome> outcome = std::make_shared<WriteOutcome>();
    outcome->done.start();
    entry.outcome = outcome;
    std::vector<PendingWrite> batch;
    batch.push_back(std::move(entry));
    QCoro::Task<bool> writing = writeBatchAsync(std::move(batch));
    const bool stillOpen = co_await std::move(writing);
    if (stillOpen)
        releaseLock();
    else
        lock->Release();
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
}

std::shared_ptr<Database::WriteOutcome> Database::lockOrQueue(PendingWrite& entry)
{
    std::lock_guard guard(m_pendingMutex);
    if (m_pendingWrites.empty() && m_lock->TryAcquire())
        return nullptr;
    entry.outcome = std::make_shared<WriteOutcome>();
    entry.outcome->done.start();
    std::shared_ptr<WriteOutcome> outcome = entry.outcome;
    m_pendingWrites.push_back(std::move(entry));
    return outcome;
}

QCoro::Task<void> Database::awaitQueued(std::shared_ptr<WriteOutcome> outcome)
{
    QFuture<void> done = outcome->done.future();
    co_await done;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
}

QCoro::Task<void> Database::WhenWritten()
{
    QFuture<void> last;
    {
        std::lock_guard guard(m_pendingMutex);
        // The queue is written after the batch being committed.
        if (!m_pendingWrites.empty())
            last = m_pendingWrites.back().outcome->done.future();
        else if (m_committing)
            last = m_committing->done.future();
        else
            co_return;
    }
    co_await last;
}

int Database::PendingWrites() const
{
    std::lock_guard guard(m_pendingMutex);
    return int(m_pendingWrites.size());
}

bool Database::InTransaction() const
{
    if (!m_isOpen || !m_connection)
        return false;
    return sqlite3_get_autocommit(m_connection) == 0;
}

void Database::ExecuteQuery(const QString& sql, const SQLiteParameters& parameters)
{
    ExecuteQueryRaw(sql, parameters);
}

QCoro::Task<void> Database::ExecuteSingle(QString sql, SQLiteParameters parameters)
{
    QCoro::Task<void> writing = Write([this, sql = std::move(sql), parameters = std::move(parameters)] {
        ExecuteQueryRaw(sql, parameters);
    });
    co_await std::move(writing);
}

void Database::executeNonQuery(const QString& sql, const SQLiteParameters& parameters)
{
    if (!m_connection)
        throw InvalidOperationError(QStringLiteral("connection not net"));
    SQLiteCommand(m_connection, sql, parameters, m_sleeper, m_statements).ExecuteNonQuery();
}

void Database::reportFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (SQLiteException& e) {
        // The mark is made on the exception object itself, which passes on from here.
        if (e.Reported())
            return;
        // A file that was moved or deleted while open reports itself read-only, but it is not.
        const bool readOnly = e.SqlLiteErrorCode() == SQLITE_READONLY && e.ExtendedErrorCode() != SQLITE_READONLY_DBMOVED;
        const bool told = readOnly ? bool(m_readOnlyErrorCallback) : bool(m_queryErrorCallback);
        if (!told)
            return;
        // One episode of failing writes is told once.
        if (!m_writeFailureTold.exchange(true)) {
            if (readOnly)
                m_readOnlyErrorCallback();
            else
                m_queryErrorCallback(e);
        }
        e.MarkReported();
    } catch (...) {
    }
}

void Database::ExecuteQueryRaw(const QString& sql, const SQLiteParameters& parameters)
{
    if (!m_isOpen)
        return;
    try {
        executeNonQuery(sql, parameters);
    } catch (...) {
        reportFailure(std::current_exception());
        throw;
    }
}

qint64 Database::InsertQuery(const QString& sql, const SQLiteParameters& parameters)
{
    ExecuteQuery(sql, parameters);
    return m_connection && m_isOpen ? sqlite3_last_insert_rowid(m_connection) : 0;
}

// A statement taken from the connection's cache for as long as it is used; it binds straight into SQLite.
class Database::Statement final : public IPreparedStatement
{
public:
    Statement(Database& db, sqlite3_stmt* statement, QString sql)
        : m_db(db), m_connection(db.m_connection), m_cache(db.m_statements), m_statement(statement), m_sql(std::move(sql)),
          m_text(statement ? std::size_t(sqlite3_bind_parameter_count(statement)) : 0)
    {
    }
    ~Statement() override
    {
        if (m_cache)
            m_cache->GiveBack(m_sql, m_statement);
        else
            sqlite3_finalize(m_statement);
    }

    void Bind(int index, const QString& value) override
    {
        if (value.isNull()) {
            check(sqlite3_bind_null(m_statement, index));
            return;
        }
        if (index < 1 || index > int(m_text.size())) {
            check(SQLITE_RANGE);
            return;
        }
        // Converted into a buffer of the statement's own that lives until the row is written, so SQLite needs no
        // copy; the buffers keep their size from row to row. Most values are ASCII.
        QByteArray& utf8 = m_text[std::size_t(index - 1)];
        const qsizetype length = value.size();
        const QChar* text = value.constData();
        utf8.resize(length);
        char* out = utf8.data();
        bool ascii = true;
        for (qsizetype i = 0; ascii && i < length; ++i) {
            const char16_t c = text[i].unicode();
            ascii = c < 0x80;
            out[i] = char(c);
        }
        if (!ascii)
            utf8 = value.toUtf8();
        check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC));
    }
    void Bind(int index, const NText& value) override
    {
        if (!value) {
            check(sqlite3_bind_null(m_statement, index));
            return;
        }
        // A present text is never NULL, even when empty.
        Bind(index, value->isNull() ? QStringLiteral("") : *value);
    }
    void Bind(int index, qint32 value) override { check(sqlite3_bind_int(m_statement, index, value)); }
    void Bind(int index, qint64 value) override { check(sqlite3_bind_int64(m_statement, index, value)); }
    void Bind(int index, std::optional<qint64> value) override
    {
        check(value ? sqlite3_bind_int64(m_statement, index, *value) : sqlite3_bind_null(m_statement, index));
    }
    void Bind(int index, bool value) override { check(sqlite3_bind_int(m_statement, index, value ? 1 : 0)); }
    // A date and time binds its ticks.
    void Bind(int index, const std::optional<DateTime>& value) override
    {
        check(value ? sqlite3_bind_int64(m_statement, index, value->ticks()) : sqlite3_bind_null(m_statement, index));
    }

    void Execute() override { run(); }
    qint64 Insert() override { return run() ? sqlite3_last_insert_rowid(m_connection) : 0; }

private:
    // Steps once and makes the statement ready for the next row; false when the database is closed meanwhile
    // (then nothing runs, as with ExecuteQuery).
    bool run()
    {
        if (!m_db.m_isOpen) {
            sqlite3_clear_bindings(m_statement);
            return false;
        }
        const int rc = sqlite3_step(m_statement);
        if (rc != SQLITE_DONE) {
            // The message is read before the reset.
            SQLiteException failure =
                SQLiteCommand::CreateException(rc, QStringLiteral("Error during database step"), m_sql, m_connection);
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
            report(std::move(failure));
        }
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        return true;
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            report(SQLiteCommand::CreateException(rc, QStringLiteral("Error binding parameter"), m_sql, m_connection));
    }
    [[noreturn]] void report(SQLiteException failure)
    {
        try {
            throw failure;
        } catch (...) {
            m_db.reportFailure(std::current_exception());
            throw;
        }
    }

    Database& m_db;
    sqlite3* m_connection;
    std::shared_ptr<StatementCache> m_cache;
    sqlite3_stmt* m_statement;
    QString m_sql;
    // The text values of the row being bound, by position.
    std::vector<QByteArray> m_text;
};

std::unique_ptr<IPreparedStatement> Database::Prepare(const QString& sql, const QStringList& parameterNames)
{
    // Closed: every run does nothing, as ExecuteQuery does then.
    if (!m_isOpen)
        return IDatabase::Prepare(sql, parameterNames);
    sqlite3_stmt* prepared = nullptr;
    try {
        prepared = SQLiteCommand(requireConnection(), sql, {}, m_sleeper, m_statements).PrepareStatement();
    } catch (...) {
        reportFailure(std::current_exception());
        throw;
    }
    auto statement = std::make_unique<Statement>(*this, prepared, sql);
    bool matches = prepared && sqlite3_bind_parameter_count(prepared) == parameterNames.size();
    for (int i = 0; matches && i < parameterNames.size(); ++i) {
        const char* slot = sqlite3_bind_parameter_name(prepared, i + 1);
        matches = slot && parameterNames.at(i).toUtf8() == QByteArrayView(slot);
    }
    if (!matches)
        throw ArgumentError(QStringLiteral("The parameter names do not match the statement: %1").arg(sql));
    return statement;
}

int Database::ExecuteCountQuery(const QString& sql, const SQLiteParameters& parameters)
{
    SQLiteReader reader = SQLiteCommand(requireConnection(), sql, parameters, m_sleeper, m_statements).ExecuteReader();
    return reader.Read() ? reader.GetInt32(0) : 0;
}

NText Database::ExecuteStringQuery(const QString& sql, const SQLiteParameters& parameters)
{
    SQLiteReader reader = SQLiteCommand(requireConnection(), sql, parameters, m_sleeper, m_statements).ExecuteReader();
    return reader.Read() ? reader.GetString(0) : std::nullopt;
}

std::vector<qint64> Database::ExecuteLongArrayQuery(const QString& sql, const SQLiteParameters& parameters)
{
    SQLiteReader reader = SQLiteCommand(requireConnection(), sql, parameters, m_sleeper, m_statements).ExecuteReader();
    std::vector<qint64> values;
    while (reader.Read())
        values.push_back(reader.GetInt64(0));
    return values;
}

SQLiteReader Database::ExecuteSelectQuery(const QString& sql, const SQLiteParameters& parameters)
{
    return SQLiteCommand(requireConnection(), sql, parameters, m_sleeper, m_statements).ExecuteReader();
}

void Database::InternalExecuteQuery(sqlite3* connection, const QString& sql, const SQLiteParameters& parameters)
{
    if (!connection)
        throw InvalidOperationError(QStringLiteral("connection not net"));
    SQLiteCommand(connection, sql, parameters).ExecuteNonQuery();
}

void Database::ExecuteQuerySync(const QString& sql)
{
    if (!m_connection)
        throw InvalidOperationError(QStringLiteral("Conn not set"));
    SQLiteCommand(m_connection, sql, {}, m_sleeper).ExecuteNonQuery();
}

int Database::CurrentDatabaseVersion() const
{
    if (!m_schema)
        return 0;
    const auto migrations = m_schema->GetMigrations();
    return migrations.empty() ? 0 : migrations.back().VersionNumber;
}

QCoro::Task<void> Database::ApplyMigration(DBMigration migration)
{
    const bool foreignKeysOff = migration.DisableForeignKeysForMigration;
    // Enforcement cannot change inside a transaction, so it is switched around it.
    auto restoreForeignKeys = [this, foreignKeysOff]() {
        if (foreignKeysOff && m_foreignKeys)
            ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys=ON"));
    };
    if (foreignKeysOff)
        ExecuteQueryRaw(QStringLiteral("PRAGMA foreign_keys=OFF"));
    std::exception_ptr failure;
    try {
        co_await StartTransaction(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        restoreForeignKeys();
        std::rethrow_exception(failure);
    }
    try {
        for (const QString& statement : *migration.Statements) {
            if (statement.trimmed().isEmpty())
                continue;
            ExecuteQuery(statement);
        }
        if (foreignKeysOff) {
            SQLiteReader violations = ExecuteSelectQuery(QStringLiteral("PRAGMA foreign_key_check;"));
            if (violations.Read())
                throw ForeignKeyConstraintViolationException();
        }
        ExecuteQuery(QStringLiteral("PRAGMA user_version = ") + QString::number(migration.VersionNumber));
    } catch (...) {
        RollbackTransaction();
        try {
            restoreForeignKeys();
        } catch (const std::exception& e) {
            m_logger->LogWarning(QStringLiteral("Could not restore foreign keys: {Message}"),
                                 {QString::fromUtf8(e.what())});
        }
        throw;
    }
    try {
        CommitTransaction(false);
    } catch (...) {
        failure = std::current_exception();
    }
    restoreForeignKeys();
    if (failure)
        std::rethrow_exception(failure);
}

QString Database::BuildBackupPath(const QString& path, const DateTime& localTime) const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? path.left(slash) : QString();
    const QString fileName = slash >= 0 ? path.mid(slash + 1) : path;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    QString name = dot >= 0 ? fileName.left(dot) : fileName;
    if (!m_allowedExtensions.contains(extension.toLower()))
        extension = m_defaultExtension;

    static const QRegularExpression kTimestampSuffix(
        QStringLiteral(" \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}(?: \\(\\d+\\))?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    name = name.trimmed();
    for (QRegularExpressionMatch m = kTimestampSuffix.match(name); m.hasMatch(); m = kTimestampSuffix.match(name))
        name = (name.left(m.capturedStart()) + name.mid(m.capturedEnd())).trimmed();

    const QString stamp = QString::number(localTime.year()).rightJustified(4, u'0') + u'-'
        + twoDigits(localTime.month()) + u'-' + twoDigits(localTime.day()) + u' ' + twoDigits(localTime.hour()) + u'-'
        + twoDigits(localTime.minute()) + u'-' + twoDigits(localTime.second());
    const QString backupName = name + u' ' + stamp + extension;
    return folder.isEmpty() && slash < 0 ? backupName : folder + u'/' + backupName;
}

QCoro::Task<void> Database::runOnWorker(std::shared_ptr<WorkerState> state, std::function<void()> work,
                                        QThreadPool* pool)
{
    // Temporaries are kept out of co_await expressions (g++ 12 may destroy them twice), so every
    // awaited task in this layer is made in a statement of its own.
    auto failure = std::make_shared<std::exception_ptr>();
    auto guarded = [work = std::move(work), failure] {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
    };
    QFuture<void> future = PoolWork::Start(std::move(guarded), state.get(), pool);
    {
        std::lock_guard guard(state->mutex);
        state->running.removeIf([](const QFuture<void>& f) { return f.isFinished(); });
        state->running.append(future);
    }
    co_await future;
    PoolWork::Received(state.get());
    if (*failure)
        std::rethrow_exception(*failure);
}

void Database::throwIfDisposed(const WorkerState& state)
{
    if (state.disposed)
        throw ObjectDisposedError(QStringLiteral("Cannot access a disposed object. Object name: 'Database'."));
}

void Database::CopyPages(sqlite3* source, sqlite3* target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        throw SQLiteException(QStringLiteral("Could not init backup"), SQLiteExceptionSubType::SQLITE_CONSTRAINT);
    if (sqlite3_backup_step(backup, -1) != SQLITE_DONE) {
        sqlite3_backup_finish(backup); // leaves the step's error on the target connection
        SQLiteException::ThrowSqliteError(target, QStringLiteral("Could not step backup"));
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        SQLiteException::ThrowSqliteError(target, QStringLiteral("Could not clean up backup."));
}

namespace {
// What a backup copies per step while it holds the transaction lock: slices of a few pages, until the step has taken
// a few milliseconds or copied 64 pages. The units that wait for the lock are written
// between the steps, so none waits longer than a step for it.
constexpr int kBackupSlicePages = 8;
constexpr int kBackupStepPages = 64;
constexpr std::chrono::milliseconds kBackupStepTime{4};
// Steps in a row that may find the file locked by another process before the backup gives up.
constexpr int kBackupBusySteps = 200;

// The backups between their steps, by the connection's worker state and the copy: each copies the rest at once.
// Dispose runs them before the connection closes, so closing a project does not cut its backup off.
std::mutex s_unfinishedBackupsMutex;
std::map<std::pair<const void*, const void*>, std::function<void()>> s_unfinishedBackups;

void registerUnfinishedBackup(const void* state, const void* copy, std::function<void()> finish)
{
    std::lock_guard guard(s_unfinishedBackupsMutex);
    s_unfinishedBackups[{state, copy}] = std::move(finish);
}

// Forgets the backup; true while another backup of the same connection is unfinished.
bool forgetUnfinishedBackup(const void* state, const void* copy)
{
    std::lock_guard guard(s_unfinishedBackupsMutex);
    s_unfinishedBackups.erase({state, copy});
    const auto next = s_unfinishedBackups.lower_bound({state, nullptr});
    return next != s_unfinishedBackups.end() && next->first.first == state;
}

std::vector<std::function<void()>> unfinishedBackupsOf(const void* state)
{
    std::lock_guard guard(s_unfinishedBackupsMutex);
    std::vector<std::function<void()>> found;
    for (auto it = s_unfinishedBackups.lower_bound({state, nullptr}); it != s_unfinishedBackups.end() && it->first.first == state; ++it)
        found.push_back(it->second);
    return found;
}

// A copy in progress: the destination's connection and SQLite's backup of the source into it.
struct SteppedCopy
{
    sqlite3* target = nullptr;
    sqlite3_backup* backup = nullptr;
    int busySteps = 0;
    // Every page is in the copy; its marking and closing has begun; it is closed.
    bool copied = false;
    bool finishing = false;
    bool finished = false;
    std::exception_ptr failure;
    SteppedCopy() = default;
    SteppedCopy(const SteppedCopy&) = delete;
    SteppedCopy& operator=(const SteppedCopy&) = delete;
    ~SteppedCopy()
    {
        if (backup)
            sqlite3_backup_finish(backup);
        if (target)
            sqlite3_close_v2(target);
    }
};

// Copies the next pages; true once every page is in the copy. The first step opens the destination.
bool stepCopy(SteppedCopy& copy, sqlite3* source, const QString& destination, int pages = kBackupStepPages)
{
    if (!copy.target) {
        // An empty file there is a name reserved for this copy.
        if (QFileInfo(destination).size() > 0)
            QFile::remove(destination);
        copy.target = Database::OpenConnection(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The copy's last step commits while the transaction lock is held, and a sync there keeps every queued edit
        // waiting for the disk: the copy is synced once it is closed, outside the lock, before it takes its name.
        sqlite3_exec(copy.target, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
        copy.backup = sqlite3_backup_init(copy.target, "main", source, "main");
        if (!copy.backup)
            throw SQLiteException(QStringLiteral("Could not init backup"), SQLiteExceptionSubType::SQLITE_CONSTRAINT);
    }
    int rc = SQLITE_OK;
    if (pages < 0) {
        rc = sqlite3_backup_step(copy.backup, -1);
    } else {
        const auto began = std::chrono::steady_clock::now();
        for (int copied = 0; rc == SQLITE_OK && copied < pages; copied += kBackupSlicePages) {
            rc = sqlite3_backup_step(copy.backup, std::min(kBackupSlicePages, pages - copied));
            if (std::chrono::steady_clock::now() - began >= kBackupStepTime)
                break;
        }
    }
    if (rc == SQLITE_OK)
        return false;
    if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++copy.busySteps < kBackupBusySteps)
        return false;
    if (rc != SQLITE_DONE) {
        sqlite3_backup_finish(std::exchange(copy.backup, nullptr)); // leaves the step's error on the target connection
        SQLiteException::ThrowSqliteError(copy.target, QStringLiteral("Could not step backup"));
    }
    if (sqlite3_backup_finish(std::exchange(copy.backup, nullptr)) != SQLITE_OK)
        SQLiteException::ThrowSqliteError(copy.target, QStringLiteral("Could not clean up backup."));
    return true;
}

// Flushes a closed copy's file to the disk; a failure there is a failed copy (a full or failing disk).
void syncCopyToDisk(const QString& destination)
{
    const int fd = ::open(QFile::encodeName(destination).constData(), O_RDWR | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw SQLiteException(QStringLiteral("Could not write backup db to disk: %1").arg(QString::fromLocal8Bit(std::strerror(error))),
                              SQLiteExceptionSubType::SQLITE_GENERAL);
}

void finishSteppedCopy(SteppedCopy& copy, const QString& destination, const std::function<void(sqlite3*)>& finishCopy)
{
    if (finishCopy)
        finishCopy(copy.target);
    if (sqlite3_close_v2(std::exchange(copy.target, nullptr)) != SQLITE_OK)
        throw SQLiteException(QStringLiteral("Could not close backup db"), SQLiteExceptionSubType::SQLITE_GENERAL);
    syncCopyToDisk(destination);
    copy.finished = true;
}
} // namespace

QCoro::Task<void> Database::BackupTo(QString destination, std::function<void(sqlite3*)> finishCopy)
{
    sqlite3* source = requireConnection();
    // Only these are used once a step has run: the Database may have been disposed and freed meanwhile.
    const std::shared_ptr<WorkerState> state = m_workers;
    const std::shared_ptr<TransactionLock> lock = m_lock;
    const std::chrono::milliseconds timeout = m_transactionTimeout;
    auto copy = std::make_shared<SteppedCopy>();
    state->backupRunning = true;
    // Closing the project does not cut the copy off: it is made whole before the connection closes.
    registerUnfinishedBackup(state.get(), copy.get(), [copy, source, destination, finishCopy]() {
        if (copy->finishing || copy->failure)
            return;
        copy->finishing = true;
        try {
            while (!copy->copied)
                copy->copied = stepCopy(*copy, source, destination, -1);
            finishSteppedCopy(*copy, destination, finishCopy);
        } catch (...) {
            copy->failure = std::current_exception();
        }
    });
    std::exception_ptr failure;
    // Each step holds the lock, so no transaction is open on the connection while it reads; between the steps the
    // units that wait are written, and SQLite carries their pages into the copy, which ends as one state of the file.
    while (!copy->copied && !failure && !state->disposed) {
        const bool acquired = co_await lock->WaitAsync(timeout);
        if (state->disposed) {
            if (acquired)
                lock->Release();
            break;
        }
        if (!acquired) {
            failure = std::make_exception_ptr(
                TimeoutError(QStringLiteral("Could not acquire transaction lock for backup in a reasonable time.")));
            break;
        }
        try {
            std::function<void()> step = [copy, source, destination]() {
                copy->copied = stepCopy(*copy, source, destination);
            };
            QCoro::Task<void> running = runOnWorker(state, std::move(step), &backupPool());
            co_await std::move(running);
        } catch (...) {
            failure = std::current_exception();
        }
        if (state->disposed)
            lock->Release();
        else
            releaseLock();
    }
    if (!failure && !state->disposed && !copy->finishing) {
        // The copy is whole; marking and closing it needs nothing of the file.
        copy->finishing = true;
        try {
            std::function<void()> finish = [copy, destination, finishCopy]() {
                finishSteppedCopy(*copy, destination, finishCopy);
            };
            QCoro::Task<void> running = runOnWorker(state, std::move(finish));
            co_await std::move(running);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure && !copy->finished)
        failure = copy->failure ? copy->failure
                                : std::make_exception_ptr(ObjectDisposedError(
                                      QStringLiteral("Cannot access a disposed object. Object name: 'Database'.")));
    state->backupRunning = forgetUnfinishedBackup(state.get(), copy.get());
    copy.reset();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<QString> Database::Backup()
{
    if (m_path.isEmpty())
        throw InvalidOperationError(QStringLiteral("dbPath not set"));
    const QString destination = BuildBackupPath(m_path, m_clock->now());
    QCoro::Task<void> copying = BackupTo(destination);
    co_await std::move(copying);
    co_return destination;
}

QCoro::Task<void> Database::Optimize()
{
    const std::shared_ptr<WorkerState> state = m_workers;
    co_await StartTransaction(true);
    qint64 freePages = 0;
    qint64 pageSize = 0;
    std::exception_ptr failure;
    try {
        NText check;
        std::function<void()> integrityCheck = [this, &check]() {
            check = ExecuteStringQuery(QStringLiteral("pragma integrity_check"));
        };
        QCoro::Task<void> running = runOnWorker(state, std::move(integrityCheck));
        co_await std::move(running);
        // Disposed meanwhile: the Database may be gone, and Dispose rolled the transaction back.
        throwIfDisposed(*state);
        if (!check || *check != QStringLiteral("ok"))
            throw CorruptDatabaseFileException();
        freePages = ExecuteCountQuery(QStringLiteral("pragma freelist_count"));
        pageSize = ExecuteCountQuery(QStringLiteral("pragma page_size"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!state->disposed)
            RollbackTransaction();
        std::rethrow_exception(failure);
    }
    try {
        CommitTransaction(false);
    } catch (const SQLiteException& e) {
        if (!(e.SqlLiteErrorCode() == SQLITE_ERROR
              && e.message().contains(QStringLiteral("no transaction is active"), Qt::CaseInsensitive)))
            throw;
    }
    if (!ShouldVacuum(freePages, pageSize))
        co_return;

    co_await StartTransaction(true);
    try {
        ExecuteQuery(QStringLiteral("pragma auto_vacuum=2"));
    } catch (...) {
        RollbackTransaction();
        throw;
    }
    CommitTransaction(false);
    if (!m_isOpen)
        co_return;
    try {
        std::function<void()> vacuum = [this]() { executeNonQuery(QStringLiteral("VACUUM"), {}); };
        QCoro::Task<void> running = runOnWorker(state, std::move(vacuum));
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    throwIfDisposed(*state);
    if (failure) {
        reportFailure(failure);
        std::rethrow_exception(failure);
    }
}

void Database::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_workers->disposed = true;
    // Work on a worker thread (a backup, a check, a vacuum) still uses the connection: it ends first.
    // Waiting for the transaction lock instead would wait for continuations that only this thread's
    // event loop can run. Whatever SQLite then still holds open is rolled back, never committed.
    QList<QFuture<void>> running;
    {
        std::lock_guard guard(m_workers->mutex);
        running = m_workers->running;
    }
    for (QFuture<void>& work : running)
        work.waitForFinished();
    PoolWork::Received(m_workers.get());
    m_lock->Dispose();
    if (m_connection && sqlite3_get_autocommit(m_connection) == 0) {
        try {
            ExecuteQuerySync(QStringLiteral("ROLLBACK;"));
        } catch (const std::exception& e) {
            m_logger->LogWarning(QStringLiteral("Rollback on dispose failed: {Message}"), {QString::fromUtf8(e.what())});
        }
    }
    // An open unit was undone with it: its owner ends it without the file.
    m_unitOpen = false;
    m_unitFailure = nullptr;
    // Edits still waiting for the lock reach the file before it closes, and a backup between its steps its copy.
    writePending();
    for (const std::function<void()>& finishBackup : unfinishedBackupsOf(m_workers.get()))
        finishBackup();
    try {
        OnDisposing();
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Dispose step failed: {Message}"), {QString::fromUtf8(e.what())});
    }
    m_isOpen = false;
    // A reader still alive finalises its statement itself; the rest go before the connection.
    if (m_statements)
        m_statements->Clear();
    sqlite3* connection = std::exchange(m_connection, nullptr);
    clearCurrent(this);
    if (connection && sqlite3_close_v2(connection) != SQLITE_OK)
        throw SQLiteException(QStringLiteral("Could not close database"), SQLiteExceptionSubType::SQLITE_GENERAL);
}

} // namespace vanrik

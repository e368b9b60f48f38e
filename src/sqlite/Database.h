#pragma once

#include "sqlite/BusyRetry.h"
#include "sqlite/DBMigration.h"
#include "sqlite/IDatabase.h"
#include "sqlite/IDatabaseSchema.h"
#include "sqlite/StatementCache.h"
#include "sqlite/TransactionLock.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <QFuture>
#include <QMap>
#include <QPromise>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;
class QThreadPool;

namespace vanrik {

class SQLiteException;

// Usage events of the database layer: an event name and text data.
using DatabaseTelemetry = std::function<void(const QString& eventName, const QMap<QString, QString>& data)>;

// The open flags SQLite is given.
enum class SQLiteOpenMode { ReadOnly = 1, ReadWrite = 2, ReadWriteCreate = 6 };

// The SQLite connection behind IDatabase (see there for how statements and transactions are used).
//
// Generic use (any SQLite file):
//     Database db(schemaOrNull, logger);
//     db.Open(path, SQLiteOpenMode::ReadWriteCreate);   // busy timeout 3000 ms
//     for (const DBMigration& m : schema->GetMigrations()) if (m.VersionNumber > version) co_await db.ApplyMigration(m);
//     ...
//     db.Dispose();
// Project files are opened through ProjectDatabase (data/database), which adds the lock file, the
// identity and version gates, backups before migrating and read-only copies.
//
// The newest Database of the process receives SQLite's error log ("SQLite Error: {ErrorCode} {Message}").
class Database : public IDatabase
{
public:
    static constexpr std::chrono::milliseconds kTransactionTimeout{50000};
    static constexpr int kBusyTimeoutMs = 3000;

    // The delay drives the lock time-outs (tests pass a ManualDelay); null means real time.
    Database(std::shared_ptr<IDatabaseSchema> schema, std::shared_ptr<ILogger> logger,
             std::shared_ptr<IDelay> delay = nullptr);
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection; failure raises SQLiteException "Could not open Database, ResultCode: ...".
    void Open(const QString& path, SQLiteOpenMode mode);

    // IDatabase
    QCoro::Task<void> StartTransaction(bool immediate = true) override;
    void CommitTransaction(bool skipCommit = false) override;
    void RollbackTransaction() noexcept override;
    bool InTransaction() const override;
    QCoro::Task<void> BeginUnit() override;
    void CommitUnit() override;
    // CommitUnit with the commit (and its wait for the disk) on the write queue's own thread.
    QCoro::Task<void> CommitUnitAsync() override;
    void RollbackUnit() noexcept override;
    bool UnitOpen() const override { return m_unitOpen; }
    bool UnitJoined() const override { return m_unitOpen && m_unitJoins > 0; }
    void ExecuteQuery(const QString& sql, const SQLiteParameters& parameters = {}) override;
    QCoro::Task<void> ExecuteSingle(QString sql, SQLiteParameters parameters = {}) override;
    QCoro::Task<void> Write(std::function<void()> unit, std::function<void()> rolledBack = {}) override;
    QCoro::Task<void> WhenWritten() override;
    // Units asked for by Write or BeginUnit that wait for the transaction lock.
    int PendingWrites() const;
    void ExecuteQueryRaw(const QString& sql, const SQLiteParameters& parameters = {}) override;
    qint64 InsertQuery(const QString& sql, const SQLiteParameters& parameters = {}) override;
    std::unique_ptr<IPreparedStatement> Prepare(const QString& sql, const QStringList& parameterNames) override;
    int ExecuteCountQuery(const QString& sql, const SQLiteParameters& parameters = {}) override;
    NText ExecuteStringQuery(const QString& sql, const SQLiteParameters& parameters = {}) override;
    std::vector<qint64> ExecuteLongArrayQuery(const QString& sql, const SQLiteParameters& parameters = {}) override;
    SQLiteReader ExecuteSelectQuery(const QString& sql, const SQLiteParameters& parameters = {}) override;
    QCoro::Task<QString> Backup() override;
    QCoro::Task<void> Optimize() override;
    bool IsOpen() const override { return m_isOpen.load(); }
    QString Path() const override { return m_path; }
    QString Name() const override { return m_name; }
    void Dispose() override;

    // Closes the connection while holding the transaction lock (so no unit is open), runs whileClosed, then opens
    // `path` with the flags of the first open. When whileClosed fails, the file closed before is opened again and
    // the failure passes on. Settings of the connection (pragmas) are the caller's to set again.
    QCoro::Task<void> Reopen(QString path, std::function<void()> whileClosed);

    // Runs one migration in a transaction of its own and sets user_version to its number. A failure
    // rolls the migration back and restores foreign-key enforcement; the file keeps its old version.
    QCoro::Task<void> ApplyMigration(DBMigration migration);
    // The number of the schema's last migration (0 without a schema).
    int CurrentDatabaseVersion() const;

    // Copies the database with SQLite's online backup interface on a worker thread, a few pages per step, each step
    // holding the transaction lock; the units of Write that wait are written between the steps (and reach the copy
    // too). finishCopy runs on the copy's connection before it is closed. An existing file at the destination is
    // replaced. Dispose waits for a running step and ends the copy; the task may complete after the Database is gone.
    QCoro::Task<void> BackupTo(QString destination, std::function<void(sqlite3*)> finishCopy = {});
    // "<name without trailing time stamps> yyyy-MM-dd HH-mm-ss<extension>" in the file's folder; an
    // extension that is not allowed becomes the default extension.
    QString BuildBackupPath(const QString& path, const DateTime& localTime) const;
    bool BackupRunning() const { return m_workers->backupRunning.load(); }
    // More than 4000000 free bytes, computed in 64 bits.
    static bool ShouldVacuum(qint64 freePages, qint64 pageSize) { return freePages * pageSize > 4000000; }

    // Copies every page of the source's main database into the target's in one transaction of the target (SQLite's
    // online backup): a failure or a kill leaves the target as it was, once its journal is rolled back.
    static void CopyPages(sqlite3* source, sqlite3* target);
    // Runs one statement on another connection (for example a copy being migrated).
    static void InternalExecuteQuery(sqlite3* connection, const QString& sql, const SQLiteParameters& parameters = {});
    // Runs one statement on this connection regardless of the open state.
    void ExecuteQuerySync(const QString& sql);
    // Opens a connection with the given SQLite flags; the caller closes it.
    static sqlite3* OpenConnection(const QString& path, int flags);

    void setTelemetry(DatabaseTelemetry telemetry) { m_telemetry = std::move(telemetry); }
    const DatabaseTelemetry& Telemetry() const { return m_telemetry; }
    // Called (before the failure passes on) when SQLite reports that the database is read-only.
    void setReadOnlyErrorCallback(std::function<void()> callback) { m_readOnlyErrorCallback = std::move(callback); }
    // Called (before the failure passes on) when a statement that writes fails for any other reason (a full disk,
    // an I/O error, a file locked by another process). A failure that a callback was called for is marked reported.
    // Of the failures of one episode (up to the next write that succeeds) only the first reaches a callback; the
    // later ones are marked reported as well.
    void setQueryErrorCallback(std::function<void(const SQLiteException&)> callback)
    {
        m_queryErrorCallback = std::move(callback);
    }
    // Whether migrations switch enforcement back on after running with foreign keys off.
    void setForeignKeys(bool on) { m_foreignKeys = on; }
    bool ForeignKeys() const { return m_foreignKeys; }
    void setExtensions(const QString& defaultExtension, const QStringList& allowedExtensions);
    QString DefaultExtension() const { return m_defaultExtension; }
    QStringList AllowedExtensions() const { return m_allowedExtensions; }
    void setTransactionTimeout(std::chrono::milliseconds timeout) { m_transactionTimeout = timeout; }
    void setBusyTimeoutMs(int ms);
    void setBusySleeper(BusySleeper sleeper) { m_sleeper = sleeper ? std::move(sleeper) : threadSleeper(); }
    void setClock(std::shared_ptr<IClock> clock) { m_clock = clock ? std::move(clock) : systemClock(); }
    const std::shared_ptr<IClock>& clock() const { return m_clock; }
    const std::shared_ptr<IDatabaseSchema>& Schema() const { return m_schema; }
    const std::shared_ptr<ILogger>& logger() const { return m_logger; }
    sqlite3* connectionHandle() const { return m_connection; }
    bool isDisposed() const { return m_disposed.load(); }

    void joinUnit(int change) override { m_unitJoins += change; }

protected:
    // Runs during Dispose after an open transaction was rolled back, before the connection closes.
    virtual void OnDisposing() {}
    void setPath(const QString& path) { m_path = path; }
    void setName(const QString& name) { m_name = name; }

private:
    friend void databaseErrorLog(void*, int, const char*);
    class Statement;
    void ErrorLogUpdate(int errorCode, const QString& message);
    sqlite3* requireConnection() const;
    void executeNonQuery(const QString& sql, const SQLiteParameters& parameters);
    void reportFailure(const std::exception_ptr& failure);
    // What the work handed to worker threads needs beyond the Database's lifetime: Dispose waits for the
    // running work, and a continuation that resumes after Dispose sees `disposed` and touches nothing else.
    struct WorkerState
    {
        std::atomic<bool> disposed{false};
        std::atomic<bool> backupRunning{false};
        std::mutex mutex;
        QList<QFuture<void>> running;
    };
    static QCoro::Task<void> runOnWorker(std::shared_ptr<WorkerState> state, std::function<void()> work,
                                         QThreadPool* pool = nullptr);
    // Runs COMMIT on the write queue's own thread (the window's thread goes on while the disk syncs).
    struct CommitOutcome
    {
        std::exception_ptr failure;
    };
    static QCoro::Task<CommitOutcome> commitOnWorker(std::shared_ptr<WorkerState> state, sqlite3* connection,
                                                     BusySleeper sleeper);
    static void throwIfDisposed(const WorkerState& state);
    void rollbackQuietly() noexcept;
    // One entry of the write queue that had to wait: a unit of Write, or the opening of a unit of BeginUnit.
    struct WriteOutcome
    {
        QPromise<void> done;
        std::exception_ptr failure;
    };
    struct PendingWrite
    {
        std::function<void()> unit;
        std::function<void()> rolledBack;
        std::shared_ptr<WriteOutcome> outcome;
        bool opensUnit = false;
    };
    // Takes the lock when it is free and nobody waits in the queue (null: the caller runs the entry now); otherwise
    // queues the entry and returns what its caller awaits.
    std::shared_ptr<WriteOutcome> lockOrQueue(PendingWrite& entry);
    // Completes once the queued entry has run. Only the outcome is read then: the Database may be gone by then.
    static QCoro::Task<void> awaitQueued(std::shared_ptr<WriteOutcome> outcome);
    // Runs a unit of Write of the open unit's owner as a part of it: undone alone when it fails.
    std::exception_ptr runPart(const std::function<void()>& unit, const std::function<void()>& rolledBack) noexcept;
    void putBack(const std::function<void()>& rolledBack) noexcept;
    // Begins the transaction of a unit of BeginUnit (the caller holds the lock).
    std::exception_ptr openUnit() noexcept;
    void rollbackUnitPart() noexcept;
    // Throws unless the open unit can still commit (a failed one is undone first and stays open).
    void requireCommittableUnit();
    // After the unit's commit: the file took a write, the unit ends, the queue goes on.
    void endCommittedUnit();
    // Lets go of the transaction lock; the units that waited are written first, by a task that holds it meanwhile.
    void releaseLock();
    // Writes the units that waited, in order, up to a unit of BeginUnit, committing each batch here; true when that
    // unit was opened and holds the lock now. Only for closing, when no task may outlive the connection.
    bool writePending();
    // The same with each commit on the write queue's thread; holds the lock until the queue is empty or a unit of
    // BeginUnit has it.
    QCoro::Task<void> drainQueue();
    // Takes the next batch of queued units, or the unit of BeginUnit at the head (in `opener`); false when empty.
    bool takePending(std::vector<PendingWrite>& batch, PendingWrite& opener);
    // Runs a batch's units in one transaction, each in a savepoint of its own, and returns how many ran; `whole` is
    // the failure that ended the transaction (then the units after it did not run).
    std::size_t runBatchUnits(std::vector<PendingWrite>& batch, std::exception_ptr& whole) noexcept;
    // Whether a unit of the first `ran` succeeded, so the transaction has something to commit.
    static bool anyWritten(const std::vector<PendingWrite>& batch, std::size_t ran) noexcept;
    // Finishes the outcomes of the units that ran (`whole` fails those that had not failed themselves) and queues
    // the ones that did not run again, in front.
    void finishBatch(std::vector<PendingWrite>& batch, std::size_t ran, const std::exception_ptr& whole) noexcept;
    // A batch written and committed here.
    void writeBatch(std::vector<PendingWrite>& batch) noexcept;
    // A batch written here and committed on the write queue's thread; false when the Database was disposed
    // meanwhile (the outcomes are finished then, and nothing of the Database is touched).
    QCoro::Task<bool> writeBatchAsync(std::vector<PendingWrite> batch);
    // Queued units that share one commit at most: a burst is written in a few commits, none of them long.
    static constexpr std::size_t kUnitsPerCommit = 64;
    qint64 changesSoFar() const;
    void noteCommitted();
    void closeConnection();
    [[noreturn]] static void throwLockFailure(const WorkerState& state, const QString& timeoutMessage);

    std::shared_ptr<TransactionLock> m_lock;
    mutable std::mutex m_pendingMutex;
    std::deque<PendingWrite> m_pendingWrites;
    // The last outcome of the batch whose commit runs on the write queue's thread, if any.
    std::shared_ptr<WriteOutcome> m_committing;
    // A failed write has been told and no write has changed the file since.
    std::atomic<bool> m_writeFailureTold{false};
    qint64 m_changesAtBegin = 0;
    // The unit: open from BeginUnit to its end; the owner's UnitJoin scopes alive; why it can no longer commit
    // (SQLite ended its transaction, or its commit failed).
    bool m_unitOpen = false;
    int m_unitJoins = 0;
    std::exception_ptr m_unitFailure;
    sqlite3* m_connection = nullptr;
    // The statements of m_connection, kept for reuse until it closes.
    std::shared_ptr<StatementCache> m_statements;
    QString m_path;
    QString m_name = QStringLiteral("Empty");
    std::shared_ptr<IDatabaseSchema> m_schema;
    QString m_defaultExtension = QStringLiteral(".db");
    QStringList m_allowedExtensions{QStringLiteral(".db"), QStringLiteral(".sqlite")};
    DatabaseTelemetry m_telemetry;
    std::shared_ptr<ILogger> m_logger;
    std::function<void()> m_readOnlyErrorCallback;
    std::function<void(const SQLiteException&)> m_queryErrorCallback;
    std::chrono::milliseconds m_transactionTimeout = kTransactionTimeout;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    std::shared_ptr<WorkerState> m_workers = std::make_shared<WorkerState>();
    std::atomic<bool> m_isOpen{false};
    SQLiteOpenMode m_openMode = SQLiteOpenMode::ReadWrite;
    bool m_foreignKeys = false;
    std::atomic<bool> m_disposed{false};
    BusySleeper m_sleeper = threadSleeper();
    std::shared_ptr<IClock> m_clock = systemClock();
};

} // namespace vanrik

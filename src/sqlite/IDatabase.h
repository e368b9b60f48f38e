#pragma once

#include "sqlite/PreparedStatement.h"
#include "sqlite/SQLiteParameter.h"
#include "sqlite/SQLiteReader.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vanrik {

// One SQLite connection with its one-slot transaction lock. Statements run synchronously on the
// calling thread; SQL uses named "@" parameters only, columns are read by position.
//
// A write of more than one statement is one transaction, ended on every path:
//
//     co_await db.StartTransaction();            // waits for the lock, then "BEGIN IMMEDIATE;"
//     try {
//         db.ExecuteQuery(sqlA, {{"@id", id}});
//         const qint64 rowId = db.InsertQuery(sqlB, {{"@name", name}});
//     } catch (...) {
//         db.RollbackTransaction();              // undoes the unit and releases the lock; never throws
//         throw;
//     }
//     db.CommitTransaction();                    // "COMMIT;", releases the lock (rolls back if COMMIT fails)
//
// A single write statement: co_await db.ExecuteSingle(sql, parameters). A unit of statements that never times out
// and is written in the order asked for (every edit): co_await db.Write([&] { db.ExecuteQuery(...); ... }).
// Reads take no lock:
//
//     SQLiteReader r = db.ExecuteSelectQuery(sql, {{"@floor", floorId}});
//     while (r.Read()) { qint64 id = r.GetInt64(0); NText name = r.GetString(1); }
//
// Failures of SQLite are SQLiteException; a failed read raises, it never ends as if complete.
// Coroutines here take their arguments by value, so a caller may pass temporaries.
class IDatabase
{
public:
    virtual ~IDatabase() = default;

    // Waits for the transaction lock (TimeoutError "Could not acquire transaction lock in a reasonable
    // time." after 50 s), then runs "BEGIN IMMEDIATE;" (immediate) or "BEGIN;". Transactions do not nest; the
    // owner of an open unit writes through Write instead (InvalidOperationError). Edits use Write, which never
    // times out; this is for the few multi-step transactions that await between their statements.
    virtual QCoro::Task<void> StartTransaction(bool immediate = true) = 0;
    // Unless skipCommit, runs "COMMIT;"; a failed COMMIT rolls back. Always releases the lock.
    virtual void CommitTransaction(bool skipCommit = false) = 0;
    // Rolls back what SQLite still holds open and releases the lock.
    virtual void RollbackTransaction() noexcept = 0;
    virtual bool InTransaction() const = 0;

    // One unit that the writes of several services make together (an import: elements, their systems, their
    // links), all or nothing. BeginUnit takes its place in the queue of Write like any unit of it and completes
    // once the unit's transaction is open; the unit then holds the lock until CommitUnit or RollbackUnit. While a
    // UnitJoin of the owner lives, a Write runs at once as a part of the unit (a savepoint: its failure undoes only
    // that part); between the owner's scopes, while it awaits something, every other Write waits in the queue and
    // is written, in order, the moment the unit ends, outside it. CommitUnit commits the whole; when that fails the
    // unit stays open, undone, so the owner can put its objects back (its joined writes go nowhere) before
    // RollbackUnit, which undoes everything and lets the queue write.
    virtual QCoro::Task<void> BeginUnit() = 0;
    virtual void CommitUnit() = 0;
    // CommitUnit; a connection that can waits for the disk off the awaiting thread.
    virtual QCoro::Task<void> CommitUnitAsync()
    {
        CommitUnit();
        co_return;
    }
    virtual void RollbackUnit() noexcept = 0;
    virtual bool UnitOpen() const = 0;
    // A unit is open and its owner's writes join it now.
    virtual bool UnitJoined() const = 0;
    // A unit is open and its owner awaits something: a change made now is somebody else's and is written after the
    // unit ends, never as a part of it.
    bool WritesWaitForUnit() const { return UnitOpen() && !UnitJoined(); }

    // Lets the units of Write asked for while it lives join the open unit; only the unit's owner makes one, around
    // work that runs to its end without waiting.
    class UnitJoin
    {
    public:
        explicit UnitJoin(IDatabase& db) : m_db(db) { m_db.joinUnit(+1); }
        ~UnitJoin() { m_db.joinUnit(-1); }
        UnitJoin(const UnitJoin&) = delete;
        UnitJoin& operator=(const UnitJoin&) = delete;

    private:
        IDatabase& m_db;
    };

    // One non-query statement inside the caller's transaction (a statement yielding a row fails).
    virtual void ExecuteQuery(const QString& sql, const SQLiteParameters& parameters = {}) = 0;
    // One statement in a transaction of its own, written as Write writes; on failure it is rolled back and the
    // failure passes on.
    virtual QCoro::Task<void> ExecuteSingle(QString sql, SQLiteParameters parameters = {}) = 0;
    // Runs `unit` (statements through ExecuteQuery and the reads) in a transaction of its own. When no transaction
    // holds the lock it runs at once, before Write returns, and its commit waits for the disk on the write queue's
    // thread, holding the lock meanwhile; otherwise it runs the moment the holder lets go of the lock, before anyone
    // who waits for it in StartTransaction. Units run in the order they were asked for, units of
    // BeginUnit among them; the owner's units while it has joined an open unit are parts of it and run at once. The
    // task completes once the unit is in the file; a unit that fails is rolled back, then `rolledBack` runs (at
    // once, so that what the unit changed in memory is put back before the next unit runs), and the failure passes
    // on. Nothing asked for by Write times out: it waits for as long as the holder of the lock works.
    virtual QCoro::Task<void> Write(std::function<void()> unit, std::function<void()> rolledBack = {}) = 0;
    // Completes once every unit asked for by Write so far has been written or has failed.
    virtual QCoro::Task<void> WhenWritten() = 0;
    // One non-query statement without a transaction; does nothing while the database is not open.
    virtual void ExecuteQueryRaw(const QString& sql, const SQLiteParameters& parameters = {}) = 0;
    // ExecuteQuery, then the row id of the last insert.
    virtual qint64 InsertQuery(const QString& sql, const SQLiteParameters& parameters = {}) = 0;
    // A write statement to run for many rows inside the caller's transaction. `parameterNames` are the text's "@"
    // names in the order of their first appearance (their positions); a list that does not match the text raises.
    virtual std::unique_ptr<IPreparedStatement> Prepare(const QString& sql, const QStringList& parameterNames)
    {
        return std::make_unique<ParameterListStatement>(*this, sql, parameterNames);
    }

    // Column 0 of the first row as a 32-bit integer; 0 without a row.
    virtual int ExecuteCountQuery(const QString& sql, const SQLiteParameters& parameters = {}) = 0;
    // Column 0 of the first row as text; null without a row or for NULL.
    virtual NText ExecuteStringQuery(const QString& sql, const SQLiteParameters& parameters = {}) = 0;
    // Column 0 of every row as a 64-bit integer.
    virtual std::vector<qint64> ExecuteLongArrayQuery(const QString& sql, const SQLiteParameters& parameters = {}) = 0;
    // The cursor over the rows; the caller owns it.
    virtual SQLiteReader ExecuteSelectQuery(const QString& sql, const SQLiteParameters& parameters = {}) = 0;

    // Copies the whole file beside it under a time-stamped name; returns the copy's path.
    virtual QCoro::Task<QString> Backup() = 0;
    // Integrity check, then VACUUM when more than 4000000 bytes are free.
    virtual QCoro::Task<void> Optimize() = 0;

    virtual bool IsOpen() const = 0;
    virtual QString Path() const = 0;
    virtual QString Name() const = 0;

    // Rolls back an open transaction and closes the connection; later calls do nothing.
    virtual void Dispose() = 0;

    // A UnitJoin begins (+1) or ends (-1); for UnitJoin and for wrappers that pass it on.
    virtual void joinUnit(int change) = 0;
};

} // namespace vanrik

#pragma once

#include "platform/QueuedFileLock.h"
#include "sqlite/SQLiteParameter.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteReader.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

struct sqlite3;

namespace vanrik {


// A small SQLite file of the user (settings, cache), shared by every process of the system: the journal
// runs in delete mode, and every write is one transaction begun with BEGIN IMMEDIATE. Not synchronised:
// the owner serialises calls. Failures raise SqliteStoreException ("SQLite error <code>: <message>").
//
// Locks held by other processes are waited for up to BusyTimeout per operation in all (an open with its
// migrations, a transaction, a query with its rows), not per statement and never retried on top: the
// callers run on the user-interface thread or hold the settings lock, and then take their fallback.
// The processes of the system take turns per operation through a queued lock on "<path>.queue", so a
// process that writes in a loop cannot keep another one out.
class SqliteStore
{
public:
    explicit SqliteStore(QString path);
    virtual ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    static constexpr std::chrono::milliseconds BusyTimeout{3000};

    // "settings" or "cache", the word used in messages.
    virtual QString DatabaseKind() const = 0;

    // Opens (creating the file) and migrates; a second call does nothing.
    void Open();
    bool IsOpen() const { return m_connection != nullptr; }
    const QString& Path() const { return m_path; }

    // Runs SQL text (rows it yields are read and dropped).
    void Exec(const QString& sql);
    // The same with the outcome ignored; nothing without a connection.
    void TryExec(const QString& sql) noexcept;
    // Column 0 of the first row; 0 without a row.
    qint64 ExecuteScalarLong(const QString& sql);
    // One statement that must finish in one step.
    void ExecuteNonQuery(const QString& sql, const SQLiteParameters& parameters = {});
    // The rows of a query; the reader's failures are SQLiteException, see Guard.
    SQLiteReader ExecuteReader(const QString& sql, const SQLiteParameters& parameters = {});
    // BEGIN IMMEDIATE, the work, COMMIT; on any failure ROLLBACK and the first failure passes on.
    void InTransaction(const std::function<void()>& work);
    void RunMigrationStep(const QStringList& statements);

    // Closes the connection once; later calls fail with "The <kind> database is not open.".
    void Dispose();

    // Runs work as one operation (its busy waits share one BusyTimeout), turning failures of the SQLite
    // layer into SqliteStoreException.
    template <typename F>
    auto Guard(F&& work) -> decltype(work())
    {
        OperationScope operation(*this);
        try {
            return work();
        } catch (const SQLiteException& e) {
            throwStoreError(e);
        }
    }

protected:
    virtual void Migrate() = 0;
    sqlite3* RequireDb() const;

private:
    // Starts the operation's busy budget unless an enclosing operation already did.
    class OperationScope
    {
    public:
        explicit OperationScope(SqliteStore& store);
        ~OperationScope();
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        SqliteStore& m_store;
        bool m_outermost;
    };

    static int onBusy(void* store, int count) noexcept;
    [[noreturn]] void throwStoreError(const SQLiteException& e) const;

    QString m_path;
    QueuedFileLock m_turn;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::chrono::steady_clock::time_point m_waitStart;
    sqlite3* m_connection = nullptr;
    bool m_disposed = false;
};

} // namespace vanrik

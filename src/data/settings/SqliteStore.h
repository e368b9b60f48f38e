#pragma once

#include "sqlite/SQLiteParameter.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteReader.h"

#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace vanrik {


// A small SQLite file of the user (settings, cache), shared by every process of the system: each
// connection waits up to 3000 ms for a lock, the journal runs in delete mode, and every write is one
// transaction begun with BEGIN IMMEDIATE. Not synchronised: the owner serialises calls.
// Failures raise SqliteStoreException ("SQLite error <code>: <message>").
class SqliteStore
{
public:
    explicit SqliteStore(QString path);
    virtual ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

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

    // Runs work, turning failures of the SQLite layer into SqliteStoreException.
    template <typename F>
    auto Guard(F&& work) -> decltype(work())
    {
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
    [[noreturn]] void throwStoreError(const SQLiteException& e) const;

    QString m_path;
    sqlite3* m_connection = nullptr;
    bool m_disposed = false;
};

} // namespace vanrik

#pragma once

#include "sqlite/BusyRetry.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteParameter.h"
#include "sqlite/SQLiteReader.h"
#include "sqlite/StatementCache.h"

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vanrik {

// One statement with its parameters, created per call. With a statement cache the prepared statement is taken
// from it and handed back after use (by the reader, for a query), so a text run again is not parsed again.
class SQLiteCommand
{
public:
    SQLiteCommand(sqlite3* connection, QString sql, SQLiteParameters parameters = {}, BusySleeper sleeper = {},
                  std::shared_ptr<StatementCache> cache = nullptr);

    // Prepares the SQL, retrying while the database is busy; raises "Error during statement preparation".
    sqlite3_stmt* PrepareStatement();
    // Binds the parameters by name; raises "Error binding parameter".
    void ApplyBind(sqlite3_stmt* statement);
    // Steps once; only BEGIN and COMMIT are retried on a busy database. Anything but "done"
    // (a row included) raises "Error during database step". The statement is always finalised.
    void ExecuteNonQuery();
    // Prepares and binds; the reader owns the statement.
    SQLiteReader ExecuteReader();

    static bool IsBusy(int resultCode) noexcept { return isBusyResult(resultCode); }
    static SQLiteException CreateException(int resultCode, const QString& prefix, const QString& sql,
                                           sqlite3* connection)
    {
        return SQLiteException::Create(resultCode, prefix, sql, connection);
    }

private:
    void bindOne(sqlite3_stmt* statement, int index, const SQLiteParameter& parameter);
    // Back to the cache, or finalised without one.
    void release(sqlite3_stmt* statement);

    sqlite3* m_connection;
    QString m_sql;
    SQLiteParameters m_parameters;
    BusySleeper m_sleeper;
    std::shared_ptr<StatementCache> m_cache;
};

} // namespace vanrik

#pragma once

#include "sqlite/BusyRetry.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3_stmt;

namespace vanrik {

class StatementCache;

// A forward-only cursor over the rows of one prepared statement; owns the statement and finalises
// it once (on Dispose or destruction), or hands it back reset to the statement cache it came from while that
// lives. Columns are read by position from the current row.
class SQLiteReader
{
public:
    SQLiteReader() = default;
    SQLiteReader(sqlite3_stmt* statement, QString sql, BusySleeper sleeper,
                 std::weak_ptr<StatementCache> cache = {});
    SQLiteReader(SQLiteReader&& other) noexcept;
    SQLiteReader& operator=(SQLiteReader&& other) noexcept;
    SQLiteReader(const SQLiteReader&) = delete;
    SQLiteReader& operator=(const SQLiteReader&) = delete;
    ~SQLiteReader();

    // True when a row is current; false once the rows have ended. Any other outcome of SQLite
    // (an error, or still busy after the retries) raises SQLiteException: a partial read never
    // looks complete.
    bool Read();

    int FieldCount() const;
    bool IsDBNull(int i) const;
    qint32 GetInt32(int i) const;
    qint64 GetInt64(int i) const;
    double GetDouble(int i) const;
    // Null for NULL.
    NText GetString(int i) const;
    // The whole blob; empty for an empty or NULL blob.
    QByteArray GetBlob(int i) const;
    // Copies all of the blob's bytes to the start of the buffer and returns their number;
    // a buffer shorter than the blob fails with ArgumentError.
    qsizetype GetBytes(int i, char* buffer, qsizetype bufferLength) const;

    void Dispose();

private:
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    BusySleeper m_sleeper;
    std::weak_ptr<StatementCache> m_cache;
    bool m_finished = false;
    bool m_hadRow = false;
};

} // namespace vanrik

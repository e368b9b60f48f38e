#include "sqlite/SQLiteReader.h"

#include "sqlite/SQLiteException.h"
#include "sqlite/StatementCache.h"
#include "utility/Errors.h"

#include "sqlite/SQLiteApi.h"
#include <cstring>

namespace vanrik {

SQLiteReader::SQLiteReader(sqlite3_stmt* statement, QString sql, BusySleeper sleeper,
                           std::weak_ptr<StatementCache> cache)
    : m_statement(statement), m_sql(std::move(sql)), m_sleeper(std::move(sleeper)), m_cache(std::move(cache))
{
    if (!m_sleeper)
        m_sleeper = threadSleeper();
    m_finished = m_statement == nullptr;
}

SQLiteReader::SQLiteReader(SQLiteReader&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_sql(std::move(other.m_sql)),
      m_sleeper(std::move(other.m_sleeper)), m_cache(std::move(other.m_cache)),
      m_finished(std::exchange(other.m_finished, true)),
      m_hadRow(other.m_hadRow)
{
}

SQLiteReader& SQLiteReader::operator=(SQLiteReader&& other) noexcept
{
    if (this != &other) {
        Dispose();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_sql = std::move(other.m_sql);
        m_sleeper = std::move(other.m_sleeper);
        m_cache = std::move(other.m_cache);
        m_finished = std::exchange(other.m_finished, true);
        m_hadRow = other.m_hadRow;
    }
    return *this;
}

SQLiteReader::~SQLiteReader()
{
    Dispose();
}

void SQLiteReader::Dispose()
{
    if (m_statement) {
        if (const auto cache = m_cache.lock())
            cache->GiveBack(m_sql, m_statement);
        else
            sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_finished = true;
}

bool SQLiteReader::Read()
{
    if (m_finished || !m_statement)
        return false;
    int rc = sqlite3_step(m_statement);
    // Restarting is only safe before the first row; later it would hand out rows twice.
    for (int attempt = 1; isBusyResult(rc) && !m_hadRow && attempt < kBusyAttempts; ++attempt) {
        sqlite3_reset(m_statement);
        m_sleeper(kBusyPause);
        rc = sqlite3_step(m_statement);
    }
    if (rc == SQLITE_ROW) {
        m_hadRow = true;
        return true;
    }
    m_finished = true;
    if (rc == SQLITE_DONE)
        return false;
    throw SQLiteException::Create(rc, QStringLiteral("Error during database step"), m_sql,
                                  sqlite3_db_handle(m_statement));
}

int SQLiteReader::FieldCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

bool SQLiteReader::IsDBNull(int i) const
{
    return sqlite3_column_type(m_statement, i) == SQLITE_NULL;
}

qint32 SQLiteReader::GetInt32(int i) const
{
    return sqlite3_column_int(m_statement, i);
}

qint64 SQLiteReader::GetInt64(int i) const
{
    return sqlite3_column_int64(m_statement, i);
}

double SQLiteReader::GetDouble(int i) const
{
    return sqlite3_column_double(m_statement, i);
}

NText SQLiteReader::GetString(int i) const
{
    // The text of NULL is a null pointer (an empty text is not), which spares asking for the type first: every
    // column call takes the connection's mutex. A null pointer also stands for an empty blob, or for a
    // conversion that ran out of memory, which must not read as an empty text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
    if (!text) {
        if (IsDBNull(i))
            return std::nullopt;
        if (sqlite3_errcode(sqlite3_db_handle(m_statement)) == SQLITE_NOMEM)
            throw SQLiteException(QStringLiteral("Out of memory reading a text column"),
                                  SQLiteExceptionSubType::SQLITE_GENERAL, SQLITE_NOMEM);
        return QString(QLatin1String(""));
    }
    const int bytes = sqlite3_column_bytes(m_statement, i);
    return QString::fromUtf8(text, bytes);
}

QByteArray SQLiteReader::GetBlob(int i) const
{
    const void* data = sqlite3_column_blob(m_statement, i);
    const int bytes = sqlite3_column_bytes(m_statement, i);
    if (!data || bytes <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char*>(data), bytes);
}

qsizetype SQLiteReader::GetBytes(int i, char* buffer, qsizetype bufferLength) const
{
    const void* data = sqlite3_column_blob(m_statement, i);
    const int bytes = sqlite3_column_bytes(m_statement, i);
    if (!data || bytes <= 0)
        return 0;
    if (!buffer || bufferLength < bytes)
        throw ArgumentError(QStringLiteral("Destination is too short. (Parameter 'destination')"));
    std::memcpy(buffer, data, size_t(bytes));
    return bytes;
}

} // namespace vanrik

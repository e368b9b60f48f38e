#pragma once

#include <QHash>
#include <QString>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace vanrik {

// Prepared statements of one connection, kept by their SQL text so that a statement run again skips the parse.
// A statement is taken out while it runs (a nested use of the same text prepares a second one) and handed back
// reset, with its bindings cleared. Clear() finalises them all; it runs before the connection closes.
class StatementCache
{
public:
    // More distinct texts than this are prepared per use, as if there were no cache.
    static constexpr int kCapacity = 256;

    explicit StatementCache(sqlite3* connection) : m_connection(connection) {}
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* connection() const { return m_connection; }
    // An idle statement for the text, or null when there is none (the caller then prepares one).
    sqlite3_stmt* Take(const QString& sql);
    // Takes the statement back after use; finalises it when the cache is full, cleared or already holds one.
    void GiveBack(const QString& sql, sqlite3_stmt* statement);
    void Clear();
    int size() const;

private:
    mutable std::mutex m_mutex;
    sqlite3* m_connection;
    QHash<QString, sqlite3_stmt*> m_idle;
    bool m_cleared = false;
};

} // namespace vanrik

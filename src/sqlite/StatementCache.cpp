#include "sqlite/StatementCache.h"

#include "sqlite/SQLiteApi.h"

namespace vanrik {

sqlite3_stmt* StatementCache::Take(const QString& sql)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_idle.find(sql);
    if (it == m_idle.end())
        return nullptr;
    sqlite3_stmt* statement = it.value();
    m_idle.erase(it);
    return statement;
}

void StatementCache::GiveBack(const QString& sql, sqlite3_stmt* statement)
{
    if (!statement)
        return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    {
        std::lock_guard guard(m_mutex);
        if (!m_cleared && m_idle.size() < kCapacity && !m_idle.contains(sql)) {
            m_idle.insert(sql, statement);
            return;
        }
    }
    sqlite3_finalize(statement);
}

void StatementCache::Clear()
{
    QHash<QString, sqlite3_stmt*> idle;
    {
        std::lock_guard guard(m_mutex);
        m_cleared = true;
        idle.swap(m_idle);
    }
    for (sqlite3_stmt* statement : std::as_const(idle))
        sqlite3_finalize(statement);
}

int StatementCache::size() const
{
    std::lock_guard guard(m_mutex);
    return int(m_idle.size());
}

} // namespace vanrik

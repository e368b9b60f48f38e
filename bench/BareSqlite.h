#pragma once

// The bare SQLite peers of the write benchmarks: the few calls they need, failing loudly so a broken peer never
// reports a figure.

#include <QByteArray>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>

namespace vanrik::bench {

inline void exec(sqlite3* c, const char* sql)
{
    if (sqlite3_exec(c, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(c));
}

inline void step(sqlite3_stmt* s)
{
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error("step failed");
    sqlite3_reset(s);
}

inline void bind(sqlite3_stmt* s, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace vanrik::bench

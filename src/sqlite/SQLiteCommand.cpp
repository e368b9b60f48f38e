#include "sqlite/SQLiteCommand.h"

#include "utility/Errors.h"

#include "sqlite/SQLiteApi.h"

namespace vanrik {

namespace {
bool isRetriedOnBusy(const QString& sql)
{
    static const char* const kRetried[] = {"COMMIT;", "COMMIT", "BEGIN;", "BEGIN", "BEGIN IMMEDIATE;", "BEGIN IMMEDIATE"};
    for (const char* s : kRetried)
        if (sql.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Parameter names are short and ASCII: they are looked up without a conversion on the heap.
int parameterIndex(sqlite3_stmt* statement, const QString& name)
{
    char ascii[64];
    const qsizetype length = name.size();
    bool plain = length < qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < length; ++i) {
        const char16_t c = name.at(i).unicode();
        plain = c != 0 && c < 0x80;
        ascii[i] = char(c);
    }
    if (plain) {
        ascii[length] = '\0';
        return sqlite3_bind_parameter_index(statement, ascii);
    }
    return sqlite3_bind_parameter_index(statement, name.toUtf8().constData());
}
// Whether SQLite's name of a slot (UTF-8) is the given name.
bool nameIs(const char* slot, const QString& name)
{
    if (!slot)
        return false;
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c == 0)
            return false;
        if (c >= 0x80)
            return name.toUtf8() == QByteArrayView(slot);
        if (slot[i] != char(c))
            return false; // also at the slot name's end
    }
    return slot[i] == '\0';
}
} // namespace

SQLiteCommand::SQLiteCommand(sqlite3* connection, QString sql, SQLiteParameters parameters, BusySleeper sleeper,
                             std::shared_ptr<StatementCache> cache)
    : m_connection(connection), m_sql(std::move(sql)), m_parameters(std::move(parameters)),
      m_sleeper(sleeper ? std::move(sleeper) : threadSleeper()),
      m_cache(cache && cache->connection() == connection ? std::move(cache) : nullptr)
{
}

void SQLiteCommand::release(sqlite3_stmt* statement)
{
    if (m_cache)
        m_cache->GiveBack(m_sql, statement);
    else
        sqlite3_finalize(statement);
}

sqlite3_stmt* SQLiteCommand::PrepareStatement()
{
    if (m_cache) {
        if (sqlite3_stmt* cached = m_cache->Take(m_sql))
            return cached;
    }
    const QByteArray utf8 = m_sql.toUtf8();
    const unsigned flags = m_cache ? SQLITE_PREPARE_PERSISTENT : 0;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(m_connection, utf8.constData(), int(utf8.size()), flags, &statement, nullptr);
    for (int attempt = 1; IsBusy(rc) && attempt < kBusyAttempts; ++attempt) {
        sqlite3_finalize(statement);
        statement = nullptr;
        m_sleeper(kBusyPause);
        rc = sqlite3_prepare_v3(m_connection, utf8.constData(), int(utf8.size()), flags, &statement, nullptr);
    }
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw CreateException(rc, QStringLiteral("Error during statement preparation"), m_sql, m_connection);
    }
    return statement;
}

void SQLiteCommand::bindOne(sqlite3_stmt* statement, int index, const SQLiteParameter& p)
{
    int rc = SQLITE_OK;
    if (p.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        auto mismatch = [&p]() {
            return ArgumentError(QStringLiteral("The value of parameter '%1' does not match its kind.").arg(p.Name));
        };
        switch (p.Kind) {
        case SQLiteValueKind::Blob: {
            const auto* bytes = std::get_if<QByteArray>(&p.Value);
            if (!bytes)
                throw mismatch();
            if (p.Size < 0 || p.Size > bytes->size())
                throw ArgumentOutOfRangeError(
                    QStringLiteral("Specified argument was out of the range of valid values. (Parameter 'Size')"));
            rc = sqlite3_bind_blob(statement, index, bytes->constData(), p.Size, SQLITE_TRANSIENT);
            break;
        }
        case SQLiteValueKind::Boolean: {
            const auto* v = std::get_if<bool>(&p.Value);
            if (!v)
                throw mismatch();
            rc = sqlite3_bind_int(statement, index, *v ? 1 : 0);
            break;
        }
        case SQLiteValueKind::DateTime: {
            const auto* v = std::get_if<DateTime>(&p.Value);
            if (!v)
                throw mismatch();
            rc = sqlite3_bind_int64(statement, index, v->ticks());
            break;
        }
        case SQLiteValueKind::Double: {
            const auto* v = std::get_if<double>(&p.Value);
            if (!v)
                throw mismatch();
            rc = sqlite3_bind_double(statement, index, *v);
            break;
        }
        case SQLiteValueKind::Int32: {
            const auto* v = std::get_if<qint32>(&p.Value);
            if (!v)
                throw mismatch();
            rc = sqlite3_bind_int(statement, index, *v);
            break;
        }
        case SQLiteValueKind::Int64: {
            const auto* v = std::get_if<qint64>(&p.Value);
            if (!v)
                throw mismatch();
            rc = sqlite3_bind_int64(statement, index, *v);
            break;
        }
        case SQLiteValueKind::String: {
            const auto* v = std::get_if<QString>(&p.Value);
            if (!v)
                throw mismatch();
            const QByteArray utf8 = v->toUtf8();
            rc = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            throw NotSupportedError(
                QStringLiteral("The parameter kind %1 is not implemented.").arg(int(p.Kind)));
        }
    }
    if (rc != SQLITE_OK)
        throw CreateException(rc, QStringLiteral("Error binding parameter"), m_sql, m_connection);
}

void SQLiteCommand::ApplyBind(sqlite3_stmt* statement)
{
    // Parameters mostly come in the order of the text: the slot after the last one is tried first, by its name.
    int next = 1;
    const int count = sqlite3_bind_parameter_count(statement);
    for (const auto& p : m_parameters) {
        const int index = next <= count && nameIs(sqlite3_bind_parameter_name(statement, next), p.Name)
            ? next
            : parameterIndex(statement, p.Name);
        if (index > 0)
            next = index + 1;
        if (index == 0)
            continue;
        bindOne(statement, index, p);
    }
}

void SQLiteCommand::ExecuteNonQuery()
{
    struct StatementGuard
    {
        SQLiteCommand* command;
        sqlite3_stmt* statement;
        ~StatementGuard()
        {
            if (statement)
                command->release(statement);
        }
    } guard{this, PrepareStatement()};
    if (!guard.statement)
        return; // nothing but white space or comments
    ApplyBind(guard.statement);
    int rc = sqlite3_step(guard.statement);
    if (isRetriedOnBusy(m_sql)) {
        for (int attempt = 1; IsBusy(rc) && attempt < kBusyAttempts; ++attempt) {
            sqlite3_reset(guard.statement);
            m_sleeper(kBusyPause);
            rc = sqlite3_step(guard.statement);
        }
    }
    if (rc != SQLITE_DONE)
        throw CreateException(rc, QStringLiteral("Error during database step"), m_sql, m_connection);
}

SQLiteReader SQLiteCommand::ExecuteReader()
{
    sqlite3_stmt* statement = PrepareStatement();
    try {
        if (statement)
            ApplyBind(statement);
    } catch (...) {
        if (statement)
            release(statement);
        throw;
    }
    return SQLiteReader(statement, m_sql, m_sleeper, m_cache);
}

} // namespace vanrik

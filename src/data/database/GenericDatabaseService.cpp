#include "data/database/GenericDatabaseService.h"

#include "data/database/ProjectDatabase.h"
#include "utility/Errors.h"

namespace vanrik {

GenericDatabaseService::GenericDatabaseService(std::shared_ptr<IDatabase> db)
    : m_database(std::move(db))
{
    if (!m_database)
        throw ArgumentNullError(QStringLiteral("db"));
}

bool GenericDatabaseService::DatabaseIsReadOnly() const
{
    const auto* project = dynamic_cast<const ProjectDatabase*>(m_database.get());
    return project && project->ReadOnly();
}

namespace {

// The same reading for a reader and for rows read ahead by a prefetch.
template <typename Reader>
std::optional<DateTime> readDateTime(const Reader& reader, int column, DateTimeKind kind)
{
    if (reader.IsDBNull(column))
        return std::nullopt;
    const qint64 ticks = reader.GetInt64(column);
    if (ticks == 0)
        return std::nullopt;
    return DateTime(ticks, kind);
}

template <typename Reader>
bool readFlag(const Reader& reader, int column)
{
    return !reader.IsDBNull(column) && reader.GetInt64(column) > 0;
}

template <typename Reader>
qint64 readEnumNumber(const Reader& reader, int column, qint64 last, ILogger& logger, const char* table,
                      const QVariant& rowId, const char* what)
{
    const qint64 stored = reader.IsDBNull(column) ? 0 : reader.GetInt64(column);
    if (stored >= 0 && stored <= last)
        return stored;
    logger.LogWarning(QStringLiteral("{Table} row {Id} has the unknown {Column} {Number}; it is read as 0"),
                      {QString::fromLatin1(table), rowId, QString::fromLatin1(what), stored});
    return 0;
}

} // namespace

std::optional<DateTime> GenericDatabaseService::ReadDateTime(const SQLiteReader& reader, int column,
                                                             DateTimeKind kind)
{
    return readDateTime(reader, column, kind);
}

std::optional<DateTime> GenericDatabaseService::ReadDateTime(const RowPrefetch& reader, int column, DateTimeKind kind)
{
    return readDateTime(reader, column, kind);
}

bool GenericDatabaseService::ReadFlag(const SQLiteReader& reader, int column)
{
    return readFlag(reader, column);
}

bool GenericDatabaseService::ReadFlag(const RowPrefetch& reader, int column)
{
    return readFlag(reader, column);
}

qint64 GenericDatabaseService::ReadEnumNumber(const SQLiteReader& reader, int column, qint64 last, ILogger& logger,
                                              const char* table, const QVariant& rowId, const char* what)
{
    return readEnumNumber(reader, column, last, logger, table, rowId, what);
}

qint64 GenericDatabaseService::ReadEnumNumber(const RowPrefetch& reader, int column, qint64 last, ILogger& logger,
                                              const char* table, const QVariant& rowId, const char* what)
{
    return readEnumNumber(reader, column, last, logger, table, rowId, what);
}

} // namespace vanrik

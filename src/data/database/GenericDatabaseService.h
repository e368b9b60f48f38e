#pragma once

#include "data/database/UnitRollback.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonWriter.h"
#include "sqlite/IDatabase.h"
#include "sqlite/SQLiteReader.h"
#include "utility/DateTime.h"
#include "utility/ILogger.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace vanrik {

// Base of every database service: holds the project's database and reads the stored forms SQLite has no
// type for (tick columns, JSON columns).
class GenericDatabaseService
{
public:
    // A missing database fails with ArgumentNullError("db").
    explicit GenericDatabaseService(std::shared_ptr<IDatabase> db);
    virtual ~GenericDatabaseService() = default;

    IDatabase& Database() const noexcept { return *m_database; }
    // A project file opened read-only: writes would fail, so repairs made while loading stay in memory.
    bool DatabaseIsReadOnly() const;

    // Runs work(Database()) as one unit: committed when it returns, rolled back and rethrown when it throws
    // (or its COMMIT fails). work may take a UnitRollback as second argument: what it keeps there is put
    // back in memory when the unit is rolled back.
    // The unit is written as IDatabase::Write writes: at once when no other unit holds the lock, else right after it.
    template <typename Work>
    QCoro::Task<void> InTransaction(Work work)
    {
        IDatabase& db = Database();
        UnitRollback rollback;
        // The unit may run after this coroutine suspended; it only uses what lives in this frame until it resumes.
        std::function<void()> unit = [&db, &work, &rollback] {
            if constexpr (std::is_invocable_v<Work&, IDatabase&, UnitRollback&>)
                work(db, rollback);
            else
                work(db);
        };
        QCoro::Task<void> writing = db.Write(std::move(unit), [&rollback] { rollback.Restore(); });
        co_await std::move(writing);
    }

    // The readers below serve an SQLiteReader and rows read ahead alike (RowPrefetch).

    // NULL and 0 are no time; otherwise the ticks with the given kind (ArgumentOutOfRangeError beyond the
    // largest time).
    template <typename Reader>
    static std::optional<DateTime> ReadDateTime(const Reader& reader, int column, DateTimeKind kind)
    {
        if (reader.IsDBNull(column))
            return std::nullopt;
        const qint64 ticks = reader.GetInt64(column);
        if (ticks == 0)
            return std::nullopt;
        return DateTime(ticks, kind);
    }

    // A stored flag: NULL and 0 are false.
    template <typename Reader>
    static bool ReadFlag(const Reader& reader, int column)
    {
        return !reader.IsDBNull(column) && reader.GetInt64(column) > 0;
    }

    // A stored enumeration number: 0 for NULL; a number outside 0..last is read as 0 with a warning naming the
    // table's row, so one unknown value never makes a project unopenable. The row id becomes a value only for the
    // warning: a load reads thousands of known numbers.
    template <typename Reader, typename RowId>
    static qint64 ReadEnumNumber(const Reader& reader, int column, qint64 last, ILogger& logger, const char* table,
                                 const RowId& rowId, const char* what)
    {
        const qint64 stored = reader.IsDBNull(column) ? 0 : reader.GetInt64(column);
        if (stored >= 0 && stored <= last)
            return stored;
        logger.LogWarning(QStringLiteral("{Table} row {Id} has the unknown {Column} {Number}; it is read as 0"),
                          {QString::fromLatin1(table), QVariant::fromValue(rowId), QString::fromLatin1(what), stored});
        return 0;
    }

    // JSON columns never fail: a missing value, or one that cannot be written, is the empty text (never NULL).
    template <typename T, typename Write>
    static QString SerializeToJSON(const T* value, Write&& write)
    {
        if (value) {
            try {
                JsonWriter writer;
                write(writer, *value);
                return writer.toString();
            } catch (const std::exception&) {
            }
        }
        return emptyText();
    }
    template <typename T, typename Write>
    static QString SerializeToJSON(const std::optional<T>& value, Write&& write)
    {
        return SerializeToJSON(value ? &*value : static_cast<const T*>(nullptr), std::forward<Write>(write));
    }

    // Missing or empty text, or text that does not read, gives no value.
    template <typename Read>
    static auto DeserializeFromJson(const NText& text, Read&& read)
        -> std::optional<std::decay_t<decltype(read(std::declval<const JsonElement&>()))>>
    {
        if (isNullOrEmpty(text))
            return std::nullopt;
        try {
            const auto document = JsonDocument::parse(QStringView(*text));
            return read(document.root());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

private:
    static QString emptyText() { return QStringLiteral(""); }  // not null: binds as text, not NULL

    std::shared_ptr<IDatabase> m_database;
};

} // namespace vanrik

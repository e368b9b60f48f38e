#pragma once

#include "data/json/JsonDocument.h"
#include "data/json/JsonWriter.h"
#include "sqlite/IDatabase.h"
#include "sqlite/SQLiteReader.h"
#include "utility/DateTime.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QString>
#include <exception>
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

    // Runs work(Database()) as one unit: committed when it returns, rolled back and rethrown when it throws.
    template <typename Work>
    QCoro::Task<void> InTransaction(Work work, bool immediate = true)
    {
        IDatabase& db = Database();
        co_await db.StartTransaction(immediate);
        try {
            work(db);
        } catch (...) {
            db.RollbackTransaction();
            throw;
        }
        db.CommitTransaction();
    }

    // NULL and 0 are no time; otherwise the ticks with the given kind (ArgumentOutOfRangeError beyond the
    // largest time).
    static std::optional<DateTime> ReadDateTime(const SQLiteReader& reader, int column, DateTimeKind kind);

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

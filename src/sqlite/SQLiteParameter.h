#pragma once

#include "utility/DateTime.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace vanrik {

// The stored numbers of the kinds a parameter can bind.
enum class SQLiteValueKind { Blob = 1, Boolean = 3, DateTime = 6, Double = 8, Int32 = 11, Int64 = 12, String = 16 };

// std::monostate is SQL NULL.
using SQLiteValue = std::variant<std::monostate, QByteArray, bool, DateTime, double, qint32, qint64, QString>;

// One named, typed value bound to a statement. Names carry their "@"; a name the statement does not
// contain is skipped. A date and time binds its ticks. Blobs: SQLiteParameter("@data", Blob, size),
// then assign Value (or leave it NULL).
struct SQLiteParameter
{
    QString Name;
    SQLiteValue Value;
    SQLiteValueKind Kind = SQLiteValueKind::String;
    int Size = 0;
    bool Nullable = false;

    SQLiteParameter() = default;
    // A null QString binds NULL.
    SQLiteParameter(QString name, const QString& value);
    SQLiteParameter(QString name, const NText& value);
    SQLiteParameter(QString name, const char* utf8Value);
    SQLiteParameter(QString name, qint32 value);
    SQLiteParameter(QString name, qint64 value);
    SQLiteParameter(QString name, long value);
    SQLiteParameter(QString name, std::optional<qint64> value);
    SQLiteParameter(QString name, bool value);
    SQLiteParameter(QString name, double value);
    SQLiteParameter(QString name, const DateTime& value);
    SQLiteParameter(QString name, const std::optional<DateTime>& value);
    SQLiteParameter(QString name, SQLiteValueKind kind, int size);

    bool isNull() const noexcept { return std::holds_alternative<std::monostate>(Value); }
};

using SQLiteParameters = std::vector<SQLiteParameter>;

} // namespace vanrik

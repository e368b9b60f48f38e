#include "sqlite/SQLiteParameter.h"

namespace vanrik {

SQLiteParameter::SQLiteParameter(QString name, const QString& value)
    : Name(std::move(name)), Kind(SQLiteValueKind::String), Nullable(true)
{
    if (!value.isNull())
        Value = value;
}

SQLiteParameter::SQLiteParameter(QString name, const NText& value)
    : Name(std::move(name)), Kind(SQLiteValueKind::String), Nullable(true)
{
    if (value.has_value())
        Value = *value; // a present text is never NULL, even when empty
}

SQLiteParameter::SQLiteParameter(QString name, const char* utf8Value)
    : Name(std::move(name)), Kind(SQLiteValueKind::String), Nullable(true)
{
    if (utf8Value)
        Value = QString::fromUtf8(utf8Value);
}

SQLiteParameter::SQLiteParameter(QString name, qint32 value)
    : Name(std::move(name)), Value(value), Kind(SQLiteValueKind::Int32)
{
}

SQLiteParameter::SQLiteParameter(QString name, qint64 value)
    : Name(std::move(name)), Value(value), Kind(SQLiteValueKind::Int64)
{
}

SQLiteParameter::SQLiteParameter(QString name, long value)
    : Name(std::move(name)), Value(qint64(value)), Kind(SQLiteValueKind::Int64)
{
}

SQLiteParameter::SQLiteParameter(QString name, std::optional<qint64> value)
    : Name(std::move(name)), Kind(SQLiteValueKind::Int64), Nullable(true)
{
    if (value)
        Value = *value;
}

SQLiteParameter::SQLiteParameter(QString name, bool value)
    : Name(std::move(name)), Value(value), Kind(SQLiteValueKind::Boolean)
{
}

SQLiteParameter::SQLiteParameter(QString name, double value)
    : Name(std::move(name)), Value(value), Kind(SQLiteValueKind::Double)
{
}

SQLiteParameter::SQLiteParameter(QString name, const DateTime& value)
    : Name(std::move(name)), Value(value), Kind(SQLiteValueKind::DateTime)
{
}

SQLiteParameter::SQLiteParameter(QString name, const std::optional<DateTime>& value)
    : Name(std::move(name)), Kind(SQLiteValueKind::DateTime), Nullable(true)
{
    if (value)
        Value = *value;
}

SQLiteParameter::SQLiteParameter(QString name, SQLiteValueKind kind, int size)
    : Name(std::move(name)), Kind(kind), Size(size)
{
}

} // namespace vanrik

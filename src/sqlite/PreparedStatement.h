#pragma once

#include "sqlite/SQLiteParameter.h"

#include <QString>
#include <QStringList>

namespace vanrik {

class IDatabase;

// One write statement run many times, its values bound by position (1 = the first "@" name of the text). A unit
// of thousands of rows then spends its time in SQLite rather than in finding the statement and each parameter by
// name for every row. Every value is bound again for each row: running a statement clears what was bound.
// Values bind as SQLiteParameter binds them (a null text or an empty optional is NULL, a bool is 0 or 1).
// Used within one synchronous stretch of work; it must not outlive its database.
class IPreparedStatement
{
public:
    virtual ~IPreparedStatement() = default;

    virtual void Bind(int index, const QString& value) = 0;
    virtual void Bind(int index, const NText& value) = 0;
    virtual void Bind(int index, qint32 value) = 0;
    virtual void Bind(int index, qint64 value) = 0;
    virtual void Bind(int index, std::optional<qint64> value) = 0;
    virtual void Bind(int index, bool value) = 0;
    virtual void Bind(int index, const std::optional<DateTime>& value) = 0;
    // Like IDatabase::ExecuteQuery, with the values bound since the last run.
    virtual void Execute() = 0;
    // Like IDatabase::InsertQuery: Execute, then the row id of the insert.
    virtual qint64 Insert() = 0;
};

// The statement for a database that has no prepared statements of its own: each run is one ExecuteQuery or
// InsertQuery call with the values under their names.
class ParameterListStatement final : public IPreparedStatement
{
public:
    ParameterListStatement(IDatabase& db, QString sql, const QStringList& names);

    void Bind(int index, const QString& value) override { at(index) = SQLiteParameter(name(index), value); }
    void Bind(int index, const NText& value) override { at(index) = SQLiteParameter(name(index), value); }
    void Bind(int index, qint32 value) override { at(index) = SQLiteParameter(name(index), value); }
    void Bind(int index, qint64 value) override { at(index) = SQLiteParameter(name(index), value); }
    void Bind(int index, std::optional<qint64> value) override { at(index) = SQLiteParameter(name(index), value); }
    void Bind(int index, bool value) override { at(index) = SQLiteParameter(name(index), value); }
    void Bind(int index, const std::optional<DateTime>& value) override
    {
        at(index) = SQLiteParameter(name(index), value);
    }
    void Execute() override;
    qint64 Insert() override;

private:
    SQLiteParameter& at(int index);
    QString name(int index) const;
    void clear();

    IDatabase& m_db;
    QString m_sql;
    QStringList m_names;
    SQLiteParameters m_values;
};

} // namespace vanrik

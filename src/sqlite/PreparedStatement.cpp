#include "sqlite/PreparedStatement.h"

#include "sqlite/IDatabase.h"
#include "utility/Errors.h"

namespace vanrik {

ParameterListStatement::ParameterListStatement(IDatabase& db, QString sql, const QStringList& names)
    : m_db(db), m_sql(std::move(sql)), m_names(names)
{
    clear();
}

SQLiteParameter& ParameterListStatement::at(int index)
{
    if (index < 1 || index > int(m_values.size()))
        throw ArgumentOutOfRangeError(QStringLiteral("No parameter %1 in the statement.").arg(index));
    return m_values[std::size_t(index - 1)];
}

QString ParameterListStatement::name(int index) const
{
    return index >= 1 && index <= m_names.size() ? m_names.at(index - 1) : QString();
}

void ParameterListStatement::clear()
{
    m_values.clear();
    m_values.reserve(std::size_t(m_names.size()));
    for (const QString& n : m_names)
        m_values.emplace_back(n, QString());
}

void ParameterListStatement::Execute()
{
    m_db.ExecuteQuery(m_sql, m_values);
    clear();
}

qint64 ParameterListStatement::Insert()
{
    const qint64 id = m_db.InsertQuery(m_sql, m_values);
    clear();
    return id;
}

} // namespace vanrik

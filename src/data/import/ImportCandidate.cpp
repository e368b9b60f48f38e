#include "data/import/ImportCandidate.h"

namespace vanrik {

ImportCandidate::ImportCandidate(const QStringList& cols, const QStringList& headers)
{
    m_columns.reserve(std::size_t(cols.size()));
    for (qsizetype i = 0; i < cols.size() && i < headers.size(); ++i) {
        if (Value(headers[i]))
            continue;
        m_columns.emplace_back(headers[i], cols[i].trimmed());
    }
}

const QString* ImportCandidate::Value(const QString& header) const
{
    // Rows are a few dozen columns wide at most: a scan beats a map's allocations for 50,000 rows.
    for (const auto& [key, value] : m_columns) {
        if (key == header)
            return &value;
    }
    return nullptr;
}

QStringList ImportCandidate::ImportedColumns() const
{
    QStringList result;
    result.reserve(qsizetype(m_columns.size()));
    for (const auto& column : m_columns)
        result.append(column.second);
    return result;
}

} // namespace vanrik

#include "data/import/ImportCandidate.h"

#include <QSet>

namespace vanrik {

namespace {

// Up to this many columns the row is searched for a repeated header; wider rows keep a set of the headers seen.
constexpr qsizetype kColumnsScanned = 64;

} // namespace

ImportCandidate::ImportCandidate(const QStringList& cols, const QStringList& headers)
{
    const qsizetype count = std::min(cols.size(), headers.size());
    m_columns.reserve(std::size_t(count));
    if (count <= kColumnsScanned) {
        for (qsizetype i = 0; i < count; ++i) {
            if (!Value(headers[i]))
                m_columns.emplace_back(headers[i], cols[i].trimmed());
        }
        return;
    }
    QSet<QString> seen;
    seen.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype before = seen.size();
        seen.insert(headers[i]);
        if (seen.size() != before)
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

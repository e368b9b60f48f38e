#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vanrik {

// One data row of an imported list: header text to the row's trimmed cell text, in column order. When two
// columns carry the same header, the first one's cell stays and the later one is dropped.
class ImportCandidate
{
public:
    ImportCandidate(const QStringList& cols, const QStringList& headers);

    // The (header, cell) pairs in column order.
    const std::vector<std::pair<QString, QString>>& Columns() const noexcept { return m_columns; }
    // The cell under that header; null when the row has no such column.
    const QString* Value(const QString& header) const;
    // The cell texts in column order.
    QStringList ImportedColumns() const;

private:
    std::vector<std::pair<QString, QString>> m_columns;
};

} // namespace vanrik

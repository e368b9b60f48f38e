#include "data/import/CsvRecordReader.h"

namespace vanrik {

CsvRecordReader::CsvRecordReader(QStringView text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

bool CsvRecordReader::Read(QStringList& cells)
{
    cells.clear();
    const qsizetype n = m_text.size();
    qsizetype i = m_position;
    // Empty lines are no records.
    while (i < n && (m_text[i] == u'\r' || m_text[i] == u'\n'))
        ++i;
    if (i >= n) {
        m_position = n;
        return false;
    }
    QString cell;
    bool quoted = false;      // inside quotes
    bool cellStarted = false; // the cell has content or opened a quote, so a quote now is text
    while (i < n) {
        const QChar c = m_text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && m_text[i + 1] == u'"') {
                    cell.append(u'"');
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                continue;
            }
            cell.append(c);
            ++i;
            continue;
        }
        if (c == m_delimiter) {
            cells.append(cell);
            cell.clear();
            cellStarted = false;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++i;
            if (c == u'\r' && i < n && m_text[i] == u'\n')
                ++i;
            break;
        }
        if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            ++i;
            continue;
        }
        cell.append(c);
        cellStarted = true;
        ++i;
    }
    cells.append(cell);
    m_position = i;
    return true;
}

} // namespace vanrik

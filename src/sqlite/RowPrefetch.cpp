#include "sqlite/RowPrefetch.h"

#include "utility/NamedThreadPool.h"
#include "utility/PoolWork.h"

#include <QCoroFuture>
#include <QThreadPool>
#include <stdexcept>
#include <utility>

namespace vanrik {

namespace {

// One thread: the readers of a load are read one after the other, and one load does not wait behind another's
// thread-pool work (nor Qt's painter behind it).
QThreadPool& readPool()
{
    static NamedThreadPool pool(QStringLiteral("RowPrefetch"), 1);
    return pool;
}

} // namespace

RowPrefetch::RowPrefetch(std::vector<Query> queries) : m_queries(std::move(queries))
{
    if (!m_queries.empty())
        startReading(0);
}

RowPrefetch::~RowPrefetch()
{
    m_stop.store(true, std::memory_order_relaxed);
    // The readers go with this object: the read that uses them ends first (at its next row).
    if (m_reading) {
        m_reading->waitForFinished();
        PoolWork::Received(&m_ahead);
    }
}

void RowPrefetch::startReading(std::size_t query)
{
    m_reading = PoolWork::Start([this, query] { m_ahead = readAll(query); }, &m_ahead, &readPool());
}

RowPrefetch::Rows RowPrefetch::readAll(std::size_t q)
{
    Query& query = m_queries[q];
    const std::size_t columns = query.columns.size();
    Rows rows;
    rows.query = q;
    if (query.failure) {
        rows.failure = query.failure;
        return rows;
    }
    try {
        while (!m_stop.load(std::memory_order_relaxed) && query.reader.Read()) {
            for (std::size_t c = 0; c < columns; ++c) {
                Cell& cell = rows.cells.emplace_back();
                const int i = int(c);
                switch (query.columns[c]) {
                case Column::Skipped:
                    break;
                case Column::Number:
                    cell.null = query.reader.IsDBNull(i);
                    cell.number = query.reader.GetInt64(i);
                    break;
                case Column::NumberAndText:
                    cell.null = query.reader.IsDBNull(i);
                    cell.number = query.reader.GetInt64(i);
                    [[fallthrough]];
                case Column::Text:
                    try {
                        cell.text = query.reader.GetString(i);
                        cell.null = !cell.text.has_value();
                    } catch (...) {
                        cell.failure = std::current_exception();
                    }
                    break;
                }
            }
            ++rows.rows;
        }
    } catch (...) {
        // The reader ends here, as it would have for the caller; nothing after it is read.
        rows.failure = std::current_exception();
    }
    return rows;
}

QCoro::Task<void> RowPrefetch::NextQuery()
{
    m_holding = false;
    if (!m_reading)
        co_return;
    QFuture<void> reading = *m_reading;
    co_await reading;
    PoolWork::Received(&m_ahead);
    m_reading.reset();
    m_current = std::exchange(m_ahead, Rows());
    m_holding = true;
    m_next = 0;
    if (!m_current.failure && m_current.query + 1 < m_queries.size())
        startReading(m_current.query + 1);
}

bool RowPrefetch::Read()
{
    if (!m_holding)
        return false;
    if (m_next < m_current.rows) {
        m_row = m_next++;
        return true;
    }
    m_holding = false;
    if (m_current.failure)
        std::rethrow_exception(std::exchange(m_current.failure, nullptr));
    return false;
}

const RowPrefetch::Cell& RowPrefetch::cell(int i, Access access) const
{
    if (!m_holding || m_next == 0)
        throw std::logic_error("RowPrefetch: no current row");
    const std::vector<Column>& columns = m_queries[m_current.query].columns;
    if (i < 0 || std::size_t(i) >= columns.size())
        throw std::logic_error("RowPrefetch: column out of range");
    const Column kind = columns[std::size_t(i)];
    if (kind == Column::Skipped || (access == Access::Number && kind == Column::Text)
        || (access == Access::Text && kind == Column::Number))
        throw std::logic_error("RowPrefetch: column read as it was not declared");
    return m_current.cells[m_row * columns.size() + std::size_t(i)];
}

bool RowPrefetch::IsDBNull(int i) const
{
    return cell(i, Access::Null).null;
}

qint32 RowPrefetch::GetInt32(int i) const
{
    // As sqlite3_column_int: the low 32 bits of the 64-bit value.
    return qint32(cell(i, Access::Number).number);
}

qint64 RowPrefetch::GetInt64(int i) const
{
    return cell(i, Access::Number).number;
}

NText RowPrefetch::GetString(int i) const
{
    const Cell& c = cell(i, Access::Text);
    if (c.failure)
        std::rethrow_exception(c.failure);
    return c.text;
}

} // namespace vanrik

#include "sqlite/RowPrefetch.h"

#include <stdexcept>

namespace vanrik {

namespace {

// The first batch is small so that the caller starts soon; later ones amortise the hand-over.
constexpr std::size_t kFirstBatchRows = 32;
constexpr std::size_t kBatchRows = 256;
// Batches read ahead at most: the reading side waits rather than holding a whole table's rows.
constexpr std::size_t kMaxReadyBatches = 16;

} // namespace

RowPrefetch::RowPrefetch(std::vector<Query> queries) : m_queries(std::move(queries))
{
    m_thread = std::thread([this] { run(); });
}

RowPrefetch::~RowPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop.store(true, std::memory_order_relaxed);
    }
    m_changed.notify_all();
    m_thread.join();
}

bool RowPrefetch::hand(Batch& batch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] {
        return m_stop.load(std::memory_order_relaxed) || m_ready.size() < kMaxReadyBatches;
    });
    if (m_stop.load(std::memory_order_relaxed))
        return false;
    m_ready.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void RowPrefetch::run()
{
    readAll();
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

void RowPrefetch::readAll()
{
    for (std::size_t q = 0; q < m_queries.size(); ++q) {
        Query& query = m_queries[q];
        const std::size_t columns = query.columns.size();
        std::size_t batchRows = kFirstBatchRows;
        Batch batch;
        batch.query = q;
        try {
            if (query.failure)
                std::rethrow_exception(query.failure);
            batch.cells.reserve(batchRows * columns);
            while (true) {
                if (m_stop.load(std::memory_order_relaxed))
                    return;
                if (!query.reader.Read()) {
                    batch.last = true;
                    break;
                }
                for (std::size_t c = 0; c < columns; ++c) {
                    Cell& cell = batch.cells.emplace_back();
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
                if (++batch.rows == batchRows) {
                    if (!hand(batch))
                        return;
                    batchRows = kBatchRows;
                    batch = Batch();
                    batch.query = q;
                    batch.cells.reserve(batchRows * columns);
                }
            }
        } catch (...) {
            // The reader ends here, as it would have for the caller; nothing after it is read.
            batch.last = true;
            batch.failure = std::current_exception();
            hand(batch);
            return;
        }
        if (!hand(batch))
            return;
    }
}

bool RowPrefetch::Read()
{
    while (true) {
        if (m_holding && m_next < m_current.rows) {
            m_row = m_next++;
            return true;
        }
        if (m_holding && m_current.last) {
            m_holding = false;
            if (m_current.failure)
                std::rethrow_exception(std::exchange(m_current.failure, nullptr));
            return false;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
        if (m_ready.empty())
            return false;
        m_current = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        m_changed.notify_all();
        m_holding = true;
        m_next = 0;
    }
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

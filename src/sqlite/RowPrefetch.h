#pragma once

#include "sqlite/SQLiteReader.h"
#include "utility/NText.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vanrik {

// Steps the readers of a load on a thread of its own, one after the other, and hands their rows over in batches, so
// that the caller builds its objects from the rows already read while SQLite steps and the texts are decoded.
//
// The readers are this object's; it stops its thread and waits for it before they are disposed. Their connection
// must be opened with its own mutex (SQLITE_OPEN_FULLMUTEX), and the caller uses it for nothing else meanwhile.
// The caller reads the rows as it would read the readers: Read() moves to the next row of the current reader and
// answers false once that reader's rows ended (a failure of its step is raised there, after the rows before it); the
// next Read() goes on with the next reader. Each column is read as it was declared: a number, a text, or both.
class RowPrefetch
{
public:
    enum class Column : std::uint8_t { Skipped, Number, Text, NumberAndText };
    struct Query
    {
        SQLiteReader reader;
        std::vector<Column> columns;
        // What preparing the reader raised: raised at this reader's first Read(), and nothing after it is read.
        std::exception_ptr failure;
    };

    explicit RowPrefetch(std::vector<Query> queries);
    ~RowPrefetch();
    RowPrefetch(const RowPrefetch&) = delete;
    RowPrefetch& operator=(const RowPrefetch&) = delete;

    bool Read();
    bool IsDBNull(int i) const;
    qint32 GetInt32(int i) const;
    qint64 GetInt64(int i) const;
    // As SQLiteReader::GetString; a failure of that read is raised here.
    NText GetString(int i) const;

private:
    struct Cell
    {
        qint64 number = 0;
        NText text;
        bool null = false;
        // What reading the text raised; GetString raises it again.
        std::exception_ptr failure;
    };
    struct Batch
    {
        std::size_t query = 0;
        std::size_t rows = 0;
        std::vector<Cell> cells;
        // The reader's rows end with this batch; `failure` is what its step raised, if it did.
        bool last = false;
        std::exception_ptr failure;
    };

    // How a getter reads a cell: any declared column has its null flag.
    enum class Access : std::uint8_t { Null, Number, Text };

    void run();
    // Reads the queries until they end, one fails, or the object stops.
    void readAll();
    bool hand(Batch& batch);
    const Cell& cell(int i, Access access) const;

    std::vector<Query> m_queries;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    // Set under the lock, so that the waits see it; looked at between rows without it.
    std::atomic<bool> m_stop{false};
    bool m_finished = false;

    // The consumer's side.
    Batch m_current;
    bool m_holding = false;
    std::size_t m_next = 0;
    std::size_t m_row = 0;

    std::thread m_thread;
};

} // namespace vanrik

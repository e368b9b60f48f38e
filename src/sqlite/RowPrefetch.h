#pragma once

#include "sqlite/SQLiteReader.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <QFuture>
#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace vanrik {

// The rows of a load, read ahead on a worker: each reader is stepped to its end there (its texts decoded) in one
// job, so that no statement stays open while the caller builds its objects from the rows in steps between turns of
// the event loop. While the caller builds from one reader's rows, the next reader is read; never more than that.
//
// The readers are this object's; it stops the read and waits for it before they are disposed. Their connection
// must be opened with its own mutex (SQLITE_OPEN_FULLMUTEX).
// The caller waits for each reader's rows with NextQuery(), then reads them as it would read the reader: Read()
// moves to the next row and answers false once the rows ended (a failure of the reader's step is raised there,
// after the rows before it; nothing after it is read). Each column is read as it was declared: a number, a text,
// or both.
class RowPrefetch
{
public:
    enum class Column : std::uint8_t { Skipped, Number, Text, NumberAndText };
    struct Query
    {
        SQLiteReader reader;
        std::vector<Column> columns;
        // What preparing the reader raised: raised at the end of this reader's rows (it has none), and nothing
        // after it is read.
        std::exception_ptr failure;
    };

    explicit RowPrefetch(std::vector<Query> queries);
    ~RowPrefetch();
    RowPrefetch(const RowPrefetch&) = delete;
    RowPrefetch& operator=(const RowPrefetch&) = delete;

    // The rows of the next reader, once a worker has read them; the one after it is read meanwhile. After the last
    // reader (or one that failed) there are no more rows.
    QCoro::Task<void> NextQuery();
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
    struct Rows
    {
        std::size_t query = 0;
        std::size_t rows = 0;
        std::vector<Cell> cells;
        // What the reader's step raised, after the rows before it.
        std::exception_ptr failure;
    };

    // How a getter reads a cell: any declared column has its null flag.
    enum class Access : std::uint8_t { Null, Number, Text };

    void startReading(std::size_t query);
    // Steps one reader to its end (on the worker), or until the object stops.
    Rows readAll(std::size_t query);
    const Cell& cell(int i, Access access) const;

    std::vector<Query> m_queries;
    std::atomic<bool> m_stop{false};
    // The read under way, and the rows it fills (the worker's until the read has finished and been received).
    std::optional<QFuture<void>> m_reading;
    Rows m_ahead;

    // The rows handed over.
    Rows m_current;
    bool m_holding = false;
    std::size_t m_next = 0;
    std::size_t m_row = 0;
};

} // namespace vanrik

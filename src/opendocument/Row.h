#pragma once

#include "opendocument/OpenDocumentCell.h"
#include "opendocument/OpenDocumentStyle.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace vanrik::opendocument {

// A row of cells: a grid row, or a template row that the grid copies (`AutoGrid::WriteRow`).
//
// The cells are kept as runs of equal cells: a matrix row of thousands of empty cells of one style is one stored
// cell and a count, so a sheet costs memory by what it holds, not by its width. Reading by index and iterating
// see every cell as before.
class Row
{
public:
    // `Count` equal cells from position `Start` on. The cell object is shared by the runs of the row that hold the
    // same cell (the empty cells of one style between the marks of a matrix row) and is never changed while shared.
    class Run
    {
    public:
        qsizetype Start = 0;
        qsizetype Count = 0;

        const OpenDocumentCell& Cell() const noexcept { return *Shared; }

    private:
        friend class Row;
        Run(std::shared_ptr<OpenDocumentCell> cell, qsizetype start, qsizetype count)
            : Start(start), Count(count), Shared(std::move(cell))
        {
        }

        std::shared_ptr<OpenDocumentCell> Shared;
    };

    // Visits every cell of the row, a run's cell as often as the run counts.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OpenDocumentCell;
        using difference_type = std::ptrdiff_t;
        using pointer = const OpenDocumentCell*;
        using reference = const OpenDocumentCell&;

        const_iterator() = default;
        reference operator*() const { return (*m_runs)[m_run].Cell(); }
        pointer operator->() const { return &(*m_runs)[m_run].Cell(); }
        const_iterator& operator++()
        {
            if (++m_offset == (*m_runs)[m_run].Count) {
                ++m_run;
                m_offset = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const noexcept
        {
            return m_run == other.m_run && m_offset == other.m_offset;
        }

    private:
        friend class Row;
        const_iterator(const std::vector<Run>* runs, std::size_t run) : m_runs(runs), m_run(run) {}

        const std::vector<Run>* m_runs = nullptr;
        std::size_t m_run = 0;
        qsizetype m_offset = 0;
    };

    std::shared_ptr<OpenDocumentStyle> Style;

    Row() = default;

    // How many rows exist in the process now, and the most that existed at once since the last reset: what a
    // writer that frees each sheet once it is in the file holds at its peak.
    static qint64 Alive() noexcept;
    static qint64 PeakAlive() noexcept;
    static void ResetPeakAlive() noexcept;
    explicit Row(const std::vector<OpenDocumentCell>& cells);

    qsizetype Count() const noexcept { return m_runs.empty() ? 0 : m_runs.back().Start + m_runs.back().Count; }
    // How many cells the row stores: one per run of equal cells.
    qsizetype StoredCells() const noexcept { return qsizetype(m_runs.size()); }
    const std::vector<Run>& Runs() const noexcept { return m_runs; }

    const OpenDocumentCell& operator[](qsizetype index) const { return *m_runs[RunIndexOf(index)].Shared; }
    // The cell on its own, to change it; the reference holds until the row changes otherwise. Changes through
    // `Update` keep the row compact, changes through this do not.
    OpenDocumentCell& operator[](qsizetype index);
    // Changes the cells from `from` on, `count` of them, with `change` (called once per run of equal cells).
    template <class Change>
    void Update(qsizetype from, qsizetype count, Change&& change)
    {
        if (count <= 0)
            return;
        RequireRange(from, count);
        const std::size_t first = SplitAt(from);
        const std::size_t last = SplitAt(from + count);
        for (std::size_t i = first; i < last; ++i) {
            OpenDocumentCell changed = *m_runs[i].Shared;
            change(changed);
            if (!(changed == *m_runs[i].Shared))
                m_runs[i].Shared = Share(std::move(changed));
        }
        MergeBetween(first == 0 ? 0 : first - 1, last);
    }
    void Set(qsizetype index, const OpenDocumentCell& cell)
    {
        Update(index, 1, [&](OpenDocumentCell& c) { c = cell; });
    }

    // Appends the cell; a cell spanning n columns is followed by n - 1 covered placeholders.
    void InsertCell(const OpenDocumentCell& cell);
    void InsertCells(const std::vector<OpenDocumentCell>& cells);
    // Appends `count` copies of the cell, without placeholders.
    void Append(const OpenDocumentCell& cell, qsizetype count = 1);
    // Inserts only the one cell.
    void Insert(qsizetype index, const OpenDocumentCell& cell);
    void RemoveAt(qsizetype index);
    void Clear() noexcept
    {
        m_runs.clear();
        m_recent = {};
    }
    // Appends default cells until the row holds `count`.
    void Resize(qsizetype count);
    // Kept for callers that size a row ahead; runs need no room for cells that repeat.
    void Reserve(qsizetype) {}

    // Cells from a template such as " * | * | ja | nein ": each piece between bars (trimmed; empty pieces
    // dropped) is a covered placeholder when it is "*", else a cell whose text is the piece as a composite
    // format ("{0}" is the first argument, "{{" a brace). Every new cell gets `style`.
    void InsertCellsFromTemplateString(const std::shared_ptr<OpenDocumentStyle>& style, const QString& templateString,
                                       const QVariantList& arguments = {});

    const_iterator begin() const noexcept { return const_iterator(&m_runs, 0); }
    const_iterator end() const noexcept { return const_iterator(&m_runs, m_runs.size()); }

    // The invariant text of a composite format ("{0} | {1,5:...}" without alignment and format parts beyond
    // what the templates use); a lone brace is a FormatError.
    static QString FormatComposite(const QString& format, const QVariantList& arguments);

private:
    std::size_t RunIndexOf(qsizetype index) const;
    void RequireRange(qsizetype from, qsizetype count) const;
    // Makes a run start at `index` (at most Count()); returns that run's index (the run count at the end).
    std::size_t SplitAt(qsizetype index);
    // Joins equal neighbours among the runs first..last (both included, as far as they exist).
    void MergeBetween(std::size_t first, std::size_t last);
    // The cell as a shared object: one of the cells made last in this row when it equals one, else a new one.
    std::shared_ptr<OpenDocumentCell> Share(OpenDocumentCell cell);

    // Counts the rows alive; copies and moves make a row of their own.
    struct AliveCount
    {
        AliveCount() noexcept;
        AliveCount(const AliveCount&) noexcept : AliveCount() {}
        AliveCount& operator=(const AliveCount&) noexcept { return *this; }
        ~AliveCount();
    };

    [[no_unique_address]] AliveCount m_alive;
    std::vector<Run> m_runs;
    std::array<std::shared_ptr<OpenDocumentCell>, 4> m_recent;
    std::size_t m_nextRecent = 0;
};

} // namespace vanrik::opendocument

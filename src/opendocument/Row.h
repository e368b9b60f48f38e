#pragma once

#include "opendocument/OpenDocumentCell.h"
#include "opendocument/OpenDocumentStyle.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace vanrik::opendocument {

// A row of cells: a grid row, or a template row that the grid copies (`AutoGrid::WriteRow`).
class Row
{
public:
    std::shared_ptr<OpenDocumentStyle> Style;

    Row() = default;
    explicit Row(const std::vector<OpenDocumentCell>& cells);

    qsizetype Count() const noexcept { return qsizetype(m_cells.size()); }
    OpenDocumentCell& operator[](qsizetype index) { return m_cells.at(std::size_t(index)); }
    const OpenDocumentCell& operator[](qsizetype index) const { return m_cells.at(std::size_t(index)); }
    // Appends the cell; a cell spanning n columns is followed by n - 1 covered placeholders.
    void InsertCell(const OpenDocumentCell& cell);
    void InsertCells(const std::vector<OpenDocumentCell>& cells);
    // Inserts only the one cell.
    void Insert(qsizetype index, const OpenDocumentCell& cell);
    void RemoveAt(qsizetype index);
    void Clear() noexcept { m_cells.clear(); }
    // Appends default cells until the row holds `count`.
    void Resize(qsizetype count) { if (count > Count()) m_cells.resize(std::size_t(count)); }
    void Reserve(qsizetype count) { m_cells.reserve(std::size_t(count)); }

    // Cells from a template such as " * | * | ja | nein ": each piece between bars (trimmed; empty pieces
    // dropped) is a covered placeholder when it is "*", else a cell whose text is the piece as a composite
    // format ("{0}" is the first argument, "{{" a brace). Every new cell gets `style`.
    void InsertCellsFromTemplateString(const std::shared_ptr<OpenDocumentStyle>& style, const QString& templateString,
                                       const QVariantList& arguments = {});

    std::vector<OpenDocumentCell>::iterator begin() noexcept { return m_cells.begin(); }
    std::vector<OpenDocumentCell>::iterator end() noexcept { return m_cells.end(); }
    std::vector<OpenDocumentCell>::const_iterator begin() const noexcept { return m_cells.begin(); }
    std::vector<OpenDocumentCell>::const_iterator end() const noexcept { return m_cells.end(); }

    // The invariant text of a composite format ("{0} | {1,5:...}" without alignment and format parts beyond
    // what the templates use); a lone brace is a FormatError.
    static QString FormatComposite(const QString& format, const QVariantList& arguments);

private:
    std::vector<OpenDocumentCell> m_cells;
};

} // namespace vanrik::opendocument

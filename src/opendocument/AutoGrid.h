#pragma once

#include "opendocument/IGridWriter.h"
#include "opendocument/OpenDocumentTable.h"
#include "utility/NText.h"

#include <QStringList>

namespace vanrik::opendocument {

class OpenDocument;

// A sheet that grows on demand: writing at (x, y) adds the rows and columns it needs, so every row always holds
// a cell for every column.
class AutoGrid : public OpenDocumentTable, public IGridWriter
{
public:
    OpenDocument& Document;
    NText DefaultColumnWidth;

    AutoGrid(const QString& name, OpenDocument& document, int columnCount, int rowCount,
             const NText& defaultColumnWidth);

    using IGridWriter::WriteCell;
    void WriteCell(int x, int y, const CellContent& content, const StylePtr& style = nullptr) override;
    void WriteColumn(int x, int y, const std::vector<CellContent>& contents, const StylePtr& style = nullptr) override;
    int WriteColumns(int x, int y, const std::vector<std::vector<CellContent>>& contents,
                     const StylePtr& style = nullptr) override;
    void WriteRow(int x, int y, const Row& row) override;
    void WriteRowStyle(int y, const StylePtr& style) override;
    // Returns the number of rows written.
    int WriteRows(int x, int y, const std::vector<Row>& rows);

    void SetCellSpan(int x, int y, int rowSpan, int columnSpan);
    void SetColumnsWidth(int x, const QStringList& widths);
    void SetColumnsStyle(int x, const QStringList& styleNames);

    void EnsureEnoughRows(int y);
    void EnsureEnoughColumns(int x);
    void RequireColumnIndex(int x) const;
    void RequireStyle(const QString& name, StyleFamily family) const;

    int ColumnCount() const noexcept { return int(Columns.size()); }
    int RowCount() const noexcept { return int(Rows.size()); }
    // The cell to change on its own (see `Row::operator[]`); the writing operations above keep rows compact.
    OpenDocumentCell& CellAt(int x, int y) { return Rows.at(std::size_t(y))[x]; }
    const OpenDocumentCell& CellAt(int x, int y) const { return Rows.at(std::size_t(y))[x]; }

private:
    void WriteRowInternal(int x, int y, const Row& row);
    static void ApplyContent(OpenDocumentCell& cell, const CellContent& content, const StylePtr& style);
    // What writing the template cell does to a grid cell, spans aside; false when the template has no content.
    static bool ApplyTemplateContent(OpenDocumentCell& cell, const OpenDocumentCell& t);
    [[noreturn]] void FailColumnIndex(int x) const;

    int m_paddedWidth = 0;
};

} // namespace vanrik::opendocument

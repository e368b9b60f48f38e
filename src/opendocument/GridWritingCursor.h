#pragma once

#include "opendocument/IGridWriter.h"

namespace vanrik::opendocument {

// Writes into its parent with an offset, so a block can be written with its own coordinates.
class GridWritingCursor final : public IGridWriter
{
public:
    IGridWriter& Parent;
    int X;
    int Y;

    GridWritingCursor(IGridWriter& parent, int x, int y) : Parent(parent), X(x), Y(y) {}

    using IGridWriter::WriteCell;
    void WriteCell(int x, int y, const CellContent& content, const StylePtr& style = nullptr) override
    {
        Parent.WriteCell(x + X, y + Y, content, style);
    }
    void WriteColumn(int x, int y, const std::vector<CellContent>& contents, const StylePtr& style = nullptr) override
    {
        Parent.WriteColumn(x + X, y + Y, contents, style);
    }
    int WriteColumns(int x, int y, const std::vector<std::vector<CellContent>>& contents,
                     const StylePtr& style = nullptr) override
    {
        return Parent.WriteColumns(x + X, y + Y, contents, style);
    }
    void WriteRow(int x, int y, const Row& row) override { Parent.WriteRow(x + X, y + Y, row); }
    void WriteRowStyle(int y, const StylePtr& style) override { Parent.WriteRowStyle(y + Y, style); }
};

} // namespace vanrik::opendocument

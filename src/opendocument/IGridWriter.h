#pragma once

#include "opendocument/CellContent.h"
#include "opendocument/OpenDocumentStyle.h"
#include "opendocument/Row.h"

#include <memory>
#include <vector>

namespace vanrik::opendocument {

// Writes cells at column x and row y (both from 0): a grid, or a cursor with an offset inside one.
class IGridWriter
{
public:
    using StylePtr = std::shared_ptr<OpenDocumentStyle>;

    virtual ~IGridWriter() = default;

    virtual void WriteCell(int x, int y, const CellContent& content, const StylePtr& style = nullptr) = 0;
    void WriteCell(const CellContent& content, const StylePtr& style, int x, int y) { WriteCell(x, y, content, style); }
    virtual void WriteColumn(int x, int y, const std::vector<CellContent>& contents, const StylePtr& style = nullptr)
        = 0;
    // Returns the number of columns written.
    virtual int WriteColumns(
        int x, int y, const std::vector<std::vector<CellContent>>& contents, const StylePtr& style = nullptr)
        = 0;
    virtual void WriteRow(int x, int y, const Row& row) = 0;
    virtual void WriteRowStyle(int y, const StylePtr& style) = 0;
};

} // namespace vanrik::opendocument

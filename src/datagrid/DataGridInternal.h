#pragma once

// What the grid's own source files share and no user of the grid sees.

#include "datagrid/DataGrid.h"

namespace vanrik {

// Raises both suppress counters for a scope and lowers them on every exit, flushing as they reach 0.
struct DataGrid::SuppressScope
{
    SuppressScope(DataGrid& grid, bool selection, bool currentCell)
        : grid(grid), selection(selection), currentCell(currentCell)
    {
        if (selection)
            grid.NoSelectionChangeCountIncrement();
        if (currentCell)
            grid.NoCurrentCellChangeCountIncrement();
    }
    ~SuppressScope() noexcept(false)
    {
        // The current-cell counter goes first so that the selection flush finds it at 0.
        if (currentCell)
            grid.NoCurrentCellChangeCountDecrement();
        if (selection)
            grid.NoSelectionChangeCountDecrement();
    }
    DataGrid& grid;
    bool selection;
    bool currentCell;
};

// The operations that the keys and the row groups defer until an editor has let go of the focus. Unnamed like
// the other file-local names of these files.
namespace {
using Deferred = DataGridDeferredOperation;
using Kind = DataGridDeferredOperation::Kind;
} // namespace

} // namespace vanrik

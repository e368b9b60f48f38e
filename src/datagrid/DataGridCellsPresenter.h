#pragma once

#include <QRectF>
#include <optional>
#include <vector>

namespace vanrik {

class DataGrid;
class DataGridColumn;
class DataGridRow;

// Lays a row's cells out side by side in display order: frozen cells stay at the left, the others scroll by the
// horizontal offset and are clipped where they pass under the frozen ones. Only cells that meet the visible band
// are measured and shown.
class DataGridCellsPresenter
{
public:
    DataGridCellsPresenter() = delete;

    struct CellLayout
    {
        DataGridColumn* Column = nullptr;
        double X = 0;
        double Width = 0;
        // The part drawn, in the cell's own coordinates; none while nothing is hidden.
        std::optional<QRectF> Clip;
        bool Displayed = false;
    };
    struct RowLayout
    {
        std::vector<CellLayout> Cells;
        double FillerX = 0;
        double FillerWidth = 0;
    };

    // Whether a column's cell meets the band between the frozen columns and the cells width.
    static bool ShouldDisplayCell(const DataGrid& grid, const DataGridColumn& column, double frozenLeftEdge,
                                  double scrollingLeftEdge);
    // Sizes automatic columns from the row's cells and lets star columns share the room; returns the height.
    static double Measure(DataGrid& grid, DataGridRow& row);
    // Where each visible column's cell lies in a row of the given height.
    static RowLayout Arrange(DataGrid& grid, double height);
    static std::optional<QRectF> CellClip(bool frozen, double frozenLeftEdge, double cellLeftEdge, double width,
                                          double height);
};

} // namespace vanrik

#pragma once

namespace vanrik {

// A cell named by its column's index and its slot; (-1, -1) names none.
struct DataGridCellCoordinates
{
    int ColumnIndex = -1;
    int Slot = -1;
    bool operator==(const DataGridCellCoordinates&) const = default;
};

} // namespace vanrik

#pragma once

namespace vanrik {

class DataGridColumn;

// Names the column an event is about (sorting, display position, reordering).
struct DataGridColumnEventArgs
{
    DataGridColumn* Column = nullptr;
};

// A move of a column is about to begin; the handler may cancel it.
struct DataGridColumnReorderingEventArgs
{
    DataGridColumn* Column = nullptr;
    bool Cancel = false;
};

// A header drag moved or ended, with the distance since the last report.
struct DataGridDragEventArgs
{
    double HorizontalChange = 0;
    double VerticalChange = 0;
    bool Canceled = false;
};

} // namespace vanrik

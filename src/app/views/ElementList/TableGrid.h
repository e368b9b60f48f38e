#pragma once

#include "datagrid/IEnumerator.h"

#include <QPoint>
#include <QString>

namespace vanrik {

class DataGrid;
class DataGridColumn;
class DataGridView;

// What the list window's tables do alike with their grid: header arrows, columns by tag, the row under a point.
class TableGrid
{
public:
    // A header click: the column turns descending when it was ascending, ascending otherwise, and every other
    // column loses its arrow. True when the column now sorts ascending.
    static bool ToggleSortDirection(DataGrid& grid, DataGridColumn& column);
    // The column's tag when it is a text, else an empty text.
    static QString TagText(const DataGridColumn& column);
    static DataGridColumn* ColumnByTag(const DataGrid& grid, const QString& tag);
    // The item of the displayed row at a viewport point (none over the headers or below the rows), and the column
    // there when asked.
    static DataItem ItemAt(const DataGridView& view, const QPoint& viewportPoint, DataGridColumn** column);
};

} // namespace vanrik

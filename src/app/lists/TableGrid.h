#pragma once

#include "datagrid/IEnumerator.h"
#include "utility/Signal.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QEvent;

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

    // The menu key, Shift+F10 or another request for a context menu from the keyboard, sent to the grid: the current
    // cell is brought into sight and `show` asked for the menu at its middle (a viewport point). True when shown.
    static bool ShowKeyboardMenu(DataGridView& view, const QEvent& event, const std::function<bool(const QPoint&)>& show);

    // Row copies take the text a label column shows for each of its cells.
    static ScopedConnection CopyLabelTexts(DataGrid& grid);

    // A sort refills the rows: the selection and the current cell are kept by a key that outlives the row
    // objects (the element or zone a row shows) and given back to the rows that show the same keys.
    using RowKey = std::function<const void*(const DataItem&)>;
    struct KeptSelection
    {
        std::vector<const void*> Selected;
        const void* Current = nullptr;
        int CurrentColumn = -1;
    };
    static KeptSelection KeepSelection(DataGrid& grid, const RowKey& key);
    // Selects the rows of the kept keys again, makes the kept current row current and scrolls it into view.
    static void RestoreSelection(DataGrid& grid, const KeptSelection& kept, const RowKey& key);
};

} // namespace vanrik

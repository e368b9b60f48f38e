#include "app/views/ElementList/TableGrid.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridRow.h"
#include "uicomponents/datagrid/DataGridView.h"

namespace vanrik {

bool TableGrid::ToggleSortDirection(DataGrid& grid, DataGridColumn& column)
{
    const bool ascending = column.SortDirection() != DataGridSortDirection::Ascending;
    column.SetSortDirection(ascending ? DataGridSortDirection::Ascending : DataGridSortDirection::Descending);
    const auto& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Item(i) != &column)
            columns.Item(i)->SetSortDirection(std::nullopt);
    return ascending;
}

QString TableGrid::TagText(const DataGridColumn& column)
{
    const QVariant tag = column.Tag();
    return tag.typeId() == QMetaType::QString ? tag.toString() : QString();
}

DataGridColumn* TableGrid::ColumnByTag(const DataGrid& grid, const QString& tag)
{
    const auto& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Item(i)->Tag().typeId() == QMetaType::QString && columns.Item(i)->Tag().toString() == tag)
            return columns.Item(i);
    return nullptr;
}

DataItem TableGrid::ItemAt(const DataGridView& view, const QPoint& viewportPoint, DataGridColumn** column)
{
    const DataGridView::HitTest hit = view.hitTest(viewportPoint);
    if (hit.InColumnHeaders || hit.Slot < 0)
        return nullptr;
    const DataGrid& grid = view.grid();
    const auto row = grid.DisplayData().GetDisplayedRow(hit.Slot);
    if (!row || !row->DataContext())
        return nullptr;
    if (column)
        *column = hit.ColumnIndex >= 0 ? grid.Columns().Item(hit.ColumnIndex) : nullptr;
    return row->DataContext();
}

} // namespace vanrik

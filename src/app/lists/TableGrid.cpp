#include "app/lists/TableGrid.h"

#include "app/lists/ClipboardTemplateColumn.h"
#include "datagrid/DataGrid.h"
#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridRow.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <algorithm>
#include <unordered_set>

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

bool TableGrid::ShowKeyboardMenu(DataGridView& view, const QEvent& event, const std::function<bool(const QPoint&)>& show)
{
    bool asked = false;
    if (event.type() == QEvent::ContextMenu) {
        asked = static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
    } else if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        asked = key.key() == Qt::Key_Menu
            || (key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier);
    }
    DataGrid& grid = view.grid();
    const DataItem item = asked ? grid.CurrentItem() : nullptr;
    if (!item || grid.CurrentColumnIndex() < 0)
        return false;
    DataGridColumn* column = grid.CurrentColumn();
    grid.ScrollIntoView(item, column);
    view.layoutNow();
    const auto row = grid.DisplayData().GetDisplayedRow(grid.CurrentSlot());
    const auto cell = row && column ? view.cellRect(*row, *column) : std::nullopt;
    return cell && show(cell->center().toPoint());
}

ScopedConnection TableGrid::CopyLabelTexts(DataGrid& grid)
{
    return grid.CopyingRowClipboardContent.connect([](DataGridRowClipboardEventArgs& row) {
        if (row.IsColumnHeadersRow)
            return;
        for (DataGridClipboardCellContent& cell : row.ClipboardRowContent)
            if (const auto* column = dynamic_cast<const ClipboardTemplateColumn*>(cell.Column))
                cell.Content = column->GetCellText(cell.Item);
    });
}

TableGrid::KeptSelection TableGrid::KeepSelection(DataGrid& grid, const RowKey& key)
{
    KeptSelection kept;
    const auto& selected = grid.SelectedItems().SelectedItemsCache();
    kept.Selected.reserve(selected.size());
    for (const DataItem& item : selected)
        kept.Selected.push_back(key(item));
    if (const DataItem current = grid.CurrentItem()) {
        kept.Current = key(current);
        kept.CurrentColumn = grid.CurrentColumnIndex();
    }
    return kept;
}

void TableGrid::RestoreSelection(DataGrid& grid, const KeptSelection& kept, const RowKey& key)
{
    if (kept.Selected.empty() && !kept.Current)
        return;
    // One pass over the new rows finds the kept keys' places.
    std::unordered_set<const void*> wanted(kept.Selected.begin(), kept.Selected.end());
    std::vector<int> slots;
    slots.reserve(kept.Selected.size());
    int currentSlot = -1;
    DataItem currentItem;
    const DataGridDataConnection& connection = grid.DataConnection();
    for (int i = 0; i < connection.Count(); ++i) {
        const DataItem item = connection.GetDataItem(i);
        const void* k = key(item);
        if (wanted.contains(k))
            slots.push_back(grid.SlotFromRowIndex(i));
        if (kept.Current && k == kept.Current) {
            currentSlot = grid.SlotFromRowIndex(i);
            currentItem = item;
        }
    }
    std::sort(slots.begin(), slots.end());
    DataGrid::SelectionChangeScope batch(grid);
    const bool currentSelected = std::binary_search(slots.begin(), slots.end(), currentSlot);
    if (currentSlot >= 0) {
        const int column = kept.CurrentColumn >= 0 ? kept.CurrentColumn : grid.FirstDisplayedNonFillerColumnIndex();
        grid.UpdateSelectionAndCurrency(column, currentSlot,
                                        currentSelected ? DataGridSelectionAction::SelectOnlyCurrent
                                                        : DataGridSelectionAction::NoSelectionChange,
                                        false);
    }
    // The other rows in runs of neighbouring slots: a whole table selected is one run.
    for (std::size_t first = 0; first < slots.size();) {
        std::size_t last = first;
        while (last + 1 < slots.size() && slots[last + 1] == slots[last] + 1)
            ++last;
        grid.SetRowsSelection(slots[first], slots[last]);
        first = last + 1;
    }
    if (currentItem)
        grid.ScrollIntoView(currentItem, grid.CurrentColumn());
}

} // namespace vanrik

#include "datagrid/DataGridColumnCollection.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

namespace vanrik {

DataGridColumnCollection::DataGridColumnCollection(DataGrid& owner)
    : m_owner(owner),
      m_fillerColumn(std::make_shared<DataGridFillerColumn>(&owner)),
      m_rowGroupSpacerColumn(std::make_shared<DataGridFillerColumn>(&owner))
{
}

DataGridColumnCollection::~DataGridColumnCollection() = default;

void DataGridColumnCollection::Insert(int position, std::shared_ptr<DataGridColumn> column)
{
    if (position < 0 || position > Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                true);
    InsertItem(position, std::move(column));
}

void DataGridColumnCollection::InsertItem(int position, std::shared_ptr<DataGridColumn> column)
{
    if (m_owner.InDisplayIndexAdjustments())
        throw DataGridError::CannotChangeColumnCollectionWhileAdjustingDisplayIndexes();
    if (!column)
        throw ArgumentNullError(QStringLiteral("dataGridColumn"));
    DataGrid::CurrentCellChangeScope scope(m_owner);
    const bool isSpacer = column == m_rowGroupSpacerColumn;
    const int internalIndex = position + (m_rowGroupSpacerColumn->IsRepresented() && !isSpacer ? 1 : 0);
    const DataGridCellCoordinates newCurrent = m_owner.OnInsertingColumn(internalIndex, *column);
    m_itemsInternal.insert(m_itemsInternal.begin() + internalIndex, column);
    column->SetIndex(internalIndex);
    column->SetOwningGrid(&m_owner);
    column->RemoveEditingElement();
    if (column->IsVisible())
        m_visibleEdgedColumnsWidth += column->ActualWidth();
    m_owner.OnInsertedColumn_PreNotification(*column);
    if (InternalCount() == 1)
        m_owner.RefreshRows(false, true);
    else
        m_owner.InvalidateMeasure();
    if (!isSpacer) {
        m_items.insert(m_items.begin() + position, column);
        CollectionChanged.emit(ColumnChange::add({column}, position));
    }
    m_owner.OnInsertedColumn_PostNotification(newCurrent, column->DisplayIndex());
    m_owner.OnColumnCollectionChanged();
}

void DataGridColumnCollection::RemoveAt(int position)
{
    if (position < 0 || position >= Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                false);
    RemoveItem(position, false);
}

bool DataGridColumnCollection::Remove(const DataGridColumn* column)
{
    const int position = IndexOf(column);
    if (position < 0)
        return false;
    RemoveAt(position);
    return true;
}

void DataGridColumnCollection::RemoveItem(int position, bool spacer)
{
    if (m_owner.InDisplayIndexAdjustments())
        throw DataGridError::CannotChangeColumnCollectionWhileAdjustingDisplayIndexes();
    DataGrid::CurrentCellChangeScope scope(m_owner);
    const int internalIndex = spacer ? 0 : position + (m_rowGroupSpacerColumn->IsRepresented() ? 1 : 0);
    const std::shared_ptr<DataGridColumn> column = m_itemsInternal[std::size_t(internalIndex)];
    const DataGridCellCoordinates newCurrent = m_owner.OnRemovingColumn(*column);
    m_itemsInternal.erase(m_itemsInternal.begin() + internalIndex);
    if (column->IsVisible())
        m_visibleEdgedColumnsWidth -= column->ActualWidth();
    column->SetOwningGrid(nullptr);
    column->RemoveEditingElement();
    m_owner.OnRemovedColumn_PreNotification(*column);
    m_owner.InvalidateMeasure();
    if (!spacer) {
        m_items.erase(m_items.begin() + position);
        CollectionChanged.emit(ColumnChange::remove({column}, position));
    }
    m_owner.OnRemovedColumn_PostNotification(newCurrent);
    m_owner.OnColumnCollectionChanged();
}

void DataGridColumnCollection::Clear()
{
    if (m_itemsInternal.empty())
        return;
    if (m_owner.InDisplayIndexAdjustments())
        throw DataGridError::CannotChangeColumnCollectionWhileAdjustingDisplayIndexes();
    DataGrid::CurrentCellChangeScope scope(m_owner);
    m_owner.OnClearingColumns();
    for (const auto& column : m_itemsInternal)
        column->SetOwningGrid(nullptr);
    m_itemsInternal.clear();
    m_displayIndexMap.clear();
    // The spacer left with the others; still marked it would shift the next insertion past the end.
    m_rowGroupSpacerColumn->SetIsRepresented(false);
    m_owner.InvalidateMeasure();
    m_items.clear();
    CollectionChanged.emit(ColumnChange::reset());
    m_visibleEdgedColumnsWidth = 0;
    m_visibleStarColumnCount = 0;
    m_owner.OnColumnCollectionChanged();
}

void DataGridColumnCollection::SetItem(int, std::shared_ptr<DataGridColumn>)
{
    throw NotSupportedError(QStringLiteral("Specified method is not supported."));
}

int DataGridColumnCollection::IndexOf(const DataGridColumn* column) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[std::size_t(i)].get() == column)
            return i;
    }
    return -1;
}

bool DataGridColumnCollection::EnsureRowGrouping(bool hasGroups)
{
    const bool present = !m_itemsInternal.empty() && m_itemsInternal.front() == m_rowGroupSpacerColumn;
    if (hasGroups && !present) {
        InsertItem(0, m_rowGroupSpacerColumn);
        m_rowGroupSpacerColumn->SetIsRepresented(true);
        return true;
    }
    if (!hasGroups && present) {
        m_rowGroupSpacerColumn->SetIsRepresented(false);
        RemoveItem(0, true);
        return true;
    }
    return false;
}

void DataGridColumnCollection::EnsureVisibleEdgedColumnsWidth()
{
    m_visibleStarColumnCount = 0;
    m_visibleEdgedColumnsWidth = 0;
    for (const auto& column : m_itemsInternal) {
        if (!column->IsVisible())
            continue;
        column->SetWidthInternalNoCallback(column->CoerceWidth(column->Width()));
        if (column->Width().IsStar())
            ++m_visibleStarColumnCount;
        m_visibleEdgedColumnsWidth += column->ActualWidth();
    }
}

double DataGridColumnCollection::GetVisibleFrozenEdgedColumnsWidth() const
{
    double width = 0;
    for (const auto& column : m_itemsInternal) {
        if (column->IsVisible() && column->IsFrozen())
            width += column->ActualWidth();
    }
    return width;
}

int DataGridColumnCollection::VisibleColumnCount() const
{
    int count = 0;
    for (const auto& column : m_itemsInternal)
        count += column->IsVisible() ? 1 : 0;
    return count;
}

DataGridColumn* DataGridColumnCollection::GetColumnAtDisplayIndex(int displayIndex) const
{
    if (displayIndex < 0 || displayIndex >= InternalCount() || displayIndex >= int(m_displayIndexMap.size()))
        return nullptr;
    return at(m_displayIndexMap[std::size_t(displayIndex)]);
}

bool DataGridColumnCollection::DisplayInOrder(int columnIndex1, int columnIndex2) const
{
    return at(columnIndex1)->DisplayIndexWithSpacer() < at(columnIndex2)->DisplayIndexWithSpacer();
}

int DataGridColumnCollection::GetColumnCount(bool isVisible, bool isFrozen, int fromColumnIndex,
                                             int toColumnIndex) const
{
    int count = 0;
    const DataGridColumn* column = at(fromColumnIndex);
    while (column && column != at(toColumnIndex)) {
        column = GetNextColumn(column, {isVisible, isFrozen, {}});
        ++count;
    }
    return count;
}

bool DataGridColumnCollection::Matches(const DataGridColumn& column, const Criteria& criteria)
{
    return (!criteria.visible || column.IsVisible() == *criteria.visible)
        && (!criteria.frozen || column.IsFrozen() == *criteria.frozen)
        && (!criteria.readOnly || column.IsReadOnly() == *criteria.readOnly);
}

DataGridColumn* DataGridColumnCollection::GetFirstColumn(const Criteria& criteria) const
{
    for (int position = 0; position < int(m_displayIndexMap.size()); ++position) {
        DataGridColumn* column = GetColumnAtDisplayIndex(position);
        if (column && Matches(*column, criteria))
            return column;
    }
    return nullptr;
}

DataGridColumn* DataGridColumnCollection::GetLastColumn(const Criteria& criteria) const
{
    for (int position = int(m_displayIndexMap.size()) - 1; position >= 0; --position) {
        DataGridColumn* column = GetColumnAtDisplayIndex(position);
        if (column && Matches(*column, criteria))
            return column;
    }
    return nullptr;
}

DataGridColumn* DataGridColumnCollection::GetNextColumn(const DataGridColumn* column, const Criteria& criteria) const
{
    if (!column)
        return nullptr;
    for (int position = column->DisplayIndexWithSpacer() + 1; position < int(m_displayIndexMap.size()); ++position) {
        DataGridColumn* next = GetColumnAtDisplayIndex(position);
        if (next && Matches(*next, criteria))
            return next;
    }
    return nullptr;
}

DataGridColumn* DataGridColumnCollection::GetPreviousColumn(const DataGridColumn* column,
                                                            const Criteria& criteria) const
{
    if (!column)
        return nullptr;
    for (int position = column->DisplayIndexWithSpacer() - 1; position >= 0; --position) {
        DataGridColumn* previous = GetColumnAtDisplayIndex(position);
        if (previous && Matches(*previous, criteria))
            return previous;
    }
    return nullptr;
}

DataGridColumn* DataGridColumnCollection::FirstVisibleNonFillerColumn() const
{
    DataGridColumn* column = FirstVisibleColumn();
    if (column == m_rowGroupSpacerColumn.get())
        column = GetNextVisibleColumn(column);
    return column;
}

DataGridColumn* DataGridColumnCollection::GetPreviousVisibleNonFillerColumn(const DataGridColumn* column) const
{
    DataGridColumn* previous = GetPreviousVisibleColumn(column);
    return previous && previous->IsFillerColumn() ? nullptr : previous;
}

std::vector<DataGridColumn*> DataGridColumnCollection::GetDisplayedColumns(const Predicate& filter) const
{
    std::vector<DataGridColumn*> columns;
    columns.reserve(m_displayIndexMap.size());
    for (const int index : m_displayIndexMap) {
        DataGridColumn* column = at(index);
        if (column && (!filter || filter(*column)))
            columns.push_back(column);
    }
    return columns;
}

std::vector<DataGridColumn*> DataGridColumnCollection::GetDisplayedColumnsReverse(const Predicate& filter) const
{
    std::vector<DataGridColumn*> columns;
    for (int position = int(m_displayIndexMap.size()) - 1; position >= 0; --position) {
        DataGridColumn* column = at(m_displayIndexMap[std::size_t(position)]);
        if (column && (!filter || filter(*column)))
            columns.push_back(column);
    }
    return columns;
}

std::vector<DataGridColumn*> DataGridColumnCollection::GetVisibleColumns() const
{
    return GetDisplayedColumns([](const DataGridColumn& c) { return c.IsVisible(); });
}

std::vector<DataGridColumn*> DataGridColumnCollection::GetVisibleFrozenColumns() const
{
    return GetDisplayedColumns([](const DataGridColumn& c) { return c.IsVisible() && c.IsFrozen(); });
}

std::vector<DataGridColumn*> DataGridColumnCollection::GetVisibleScrollingColumns() const
{
    return GetDisplayedColumns([](const DataGridColumn& c) { return c.IsVisible() && !c.IsFrozen(); });
}

} // namespace vanrik

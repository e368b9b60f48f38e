#pragma once

#include "datagrid/DataGridEnums.h"
#include "datagrid/ICollectionView.h"
#include "datagrid/IEditableObject.h"
#include "datagrid/IEnumerable.h"
#include "datagrid/IObservableVector.h"
#include "datagrid/ISupportIncrementalLoading.h"

#include <functional>
#include <memory>

namespace vanrik {

class DataGrid;

// The grid's link to its items: count, item at a row index, row index of an item, row edit transactions,
// the source's changes turned into row insertions, removals and rebuilds, and the view's currency kept in
// step with the grid's current row.
class DataGridDataConnection
{
public:
    explicit DataGridDataConnection(DataGrid& owner) : m_owner(owner) {}
    ~DataGridDataConnection();

    const std::shared_ptr<IEnumerable>& DataSource() const { return m_dataSource; }
    void SetDataSource(std::shared_ptr<IEnumerable> source) { m_dataSource = std::move(source); }
    ICollectionView* CollectionView() const { return dynamic_cast<ICollectionView*>(m_dataSource.get()); }
    bool IsGrouping() const;

    int Count() const;
    DataItem GetDataItem(int index) const;
    int IndexOf(const DataItem& item) const;

    bool BeginEdit(const DataItem& item);
    bool EndEdit(const DataItem& item);
    bool CancelEdit(const DataItem& item);
    bool IsEditable(const DataItem& item) const;

    static std::shared_ptr<IEnumerable> CreateView(const std::shared_ptr<IEnumerable>& source);
    void WireEvents(IEnumerable* source);
    void UnWireEvents();
    void UpdateIncrementalItemsSource(const std::shared_ptr<IEnumerable>& itemsSource);
    bool HasMoreItems() const;
    bool IsLoadPending() const { return m_pendingLoad != 0; }
    // Starts a load and remembers it until it ends; the grid asks for no more meanwhile.
    void LoadMoreItems(int count);

    void MoveCurrentTo(const DataItem& item, int backupSlot, int columnIndex, DataGridSelectionAction action,
                       bool scrollIntoView);
    bool EndingEdit() const { return m_endingEdit; }

private:
    void FinishEdit(const DataItem& item, void (IEditableObject::*finish)());
    void NotifyingDataSource_CollectionChanged(const ItemChange& change);
    void NotifyingDataSource_VectorChanged(IObservableVector* vector, const IObservableVector::VectorChange& change);
    void CollectionView_CurrentChanging(CurrentChangingEventArgs& args);
    void CollectionView_CurrentChanged();
    void RemoveRows(const std::vector<DataItem>& items, int startIndex);

    DataGrid& m_owner;
    std::shared_ptr<IEnumerable> m_dataSource;
    ISupportIncrementalLoading* m_incrementalSource = nullptr;
    std::shared_ptr<IEnumerable> m_incrementalHolder;
    // The number of the load last started, 0 while none runs; a load forgotten by a new source ends unheard.
    int m_pendingLoad = 0;
    int m_loadsStarted = 0;
    std::shared_ptr<DataGridDataConnection*> m_self = std::make_shared<DataGridDataConnection*>(this);
    ScopedConnection m_collectionChanged;
    ScopedConnection m_vectorChanged;
    ScopedConnection m_currentChanged;
    ScopedConnection m_currentChanging;
    ScopedConnection m_incrementalPropertyChanged;

    bool m_expectingCurrentChanged = false;
    DataItem m_itemToSelectOnCurrentChanged;
    int m_backupSlotForCurrentChanged = -1;
    int m_columnForCurrentChanged = -1;
    DataGridSelectionAction m_selectionActionForCurrentChanged = DataGridSelectionAction::NoSelectionChange;
    bool m_scrollForCurrentChanged = false;
    bool m_endingEdit = false;
};

} // namespace vanrik

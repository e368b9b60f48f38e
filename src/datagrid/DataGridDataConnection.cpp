#include "datagrid/DataGridDataConnection.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"
#include "datagrid/EnumerableCollectionView.h"
#include "datagrid/ICollectionViewFactory.h"
#include "datagrid/INotifyPropertyChanged.h"
#include "datagrid/ListCollectionView.h"
#include "utility/FireAndForget.h"

namespace vanrik {

DataGridDataConnection::~DataGridDataConnection()
{
    // A load still running finds no connection when it ends.
    *m_self = nullptr;
}

bool DataGridDataConnection::IsGrouping() const
{
    const ICollectionView* view = CollectionView();
    return view && view->CollectionGroups() && view->CollectionGroups()->Count() > 0;
}

int DataGridDataConnection::Count() const
{
    if (!m_dataSource)
        return 0;
    if (const auto* list = dynamic_cast<const IList*>(m_dataSource.get()))
        return list->Count();
    int count = 0;
    auto e = m_dataSource->GetEnumerator();
    while (e->MoveNext())
        ++count;
    return count;
}

DataItem DataGridDataConnection::GetDataItem(int index) const
{
    if (!m_dataSource || index < 0)
        return nullptr;
    if (const auto* list = dynamic_cast<const IList*>(m_dataSource.get()))
        return index < list->Count() ? list->GetAt(index) : nullptr;
    auto e = m_dataSource->GetEnumerator();
    for (int i = 0; e->MoveNext(); ++i) {
        if (i == index)
            return e->Current();
    }
    return nullptr;
}

int DataGridDataConnection::IndexOf(const DataItem& item) const
{
    if (!m_dataSource || !item)
        return -1;
    if (const auto* list = dynamic_cast<const IList*>(m_dataSource.get()))
        return list->IndexOf(item);
    auto e = m_dataSource->GetEnumerator();
    for (int i = 0; e->MoveNext(); ++i) {
        if (e->Current() == item)
            return i;
    }
    return -1;
}

bool DataGridDataConnection::IsEditable(const DataItem& item) const
{
    return m_dataSource && item && m_dataSource->AsEditable(item);
}

bool DataGridDataConnection::BeginEdit(const DataItem& item)
{
    if (!item)
        return false;
    if (IEditableObject* editable = m_dataSource ? m_dataSource->AsEditable(item) : nullptr)
        editable->BeginEdit();
    return true;
}

bool DataGridDataConnection::EndEdit(const DataItem& item)
{
    FinishEdit(item, &IEditableObject::EndEdit);
    return true;
}

bool DataGridDataConnection::CancelEdit(const DataItem& item)
{
    FinishEdit(item, &IEditableObject::CancelEdit);
    return true;
}

// Ends or cancels an item's edit, with the ending flag raised meanwhile so the change the item announces is known
// as the grid's own.
void DataGridDataConnection::FinishEdit(const DataItem& item, void (IEditableObject::*finish)())
{
    IEditableObject* editable = m_dataSource && item ? m_dataSource->AsEditable(item) : nullptr;
    if (!editable)
        return;
    m_endingEdit = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_endingEdit};
    (editable->*finish)();
}

std::shared_ptr<IEnumerable> DataGridDataConnection::CreateView(const std::shared_ptr<IEnumerable>& source)
{
    if (auto* factory = dynamic_cast<ICollectionViewFactory*>(source.get())) {
        if (auto view = factory->CreateView())
            return view;
    }
    if (auto list = std::dynamic_pointer_cast<IList>(source))
        return std::make_shared<ListCollectionView>(list);
    return std::make_shared<EnumerableCollectionView>(source);
}

void DataGridDataConnection::WireEvents(IEnumerable* source)
{
    if (auto* notifying = dynamic_cast<INotifyCollectionChanged*>(source)) {
        m_collectionChanged = notifying->CollectionChanged().connect(
            [this](const ItemChange& change) { NotifyingDataSource_CollectionChanged(change); });
    } else if (auto* vector = dynamic_cast<IObservableVector*>(source)) {
        m_vectorChanged = vector->VectorChanged().connect([this, vector](const IObservableVector::VectorChange& c) {
            NotifyingDataSource_VectorChanged(vector, c);
        });
    }
    if (auto* view = CollectionView()) {
        m_currentChanged = view->CurrentChanged().connect([this] { CollectionView_CurrentChanged(); });
        m_currentChanging = view->CurrentChanging().connect(
            [this](CurrentChangingEventArgs& args) { CollectionView_CurrentChanging(args); });
    }
}

void DataGridDataConnection::UnWireEvents()
{
    m_collectionChanged.disconnect();
    m_vectorChanged.disconnect();
    m_currentChanged.disconnect();
    m_currentChanging.disconnect();
}

void DataGridDataConnection::UpdateIncrementalItemsSource(const std::shared_ptr<IEnumerable>& itemsSource)
{
    m_incrementalPropertyChanged.disconnect();
    m_incrementalHolder.reset();
    m_incrementalSource = dynamic_cast<ISupportIncrementalLoading*>(m_dataSource.get());
    if (m_incrementalSource) {
        m_incrementalHolder = m_dataSource;
    } else if ((m_incrementalSource = dynamic_cast<ISupportIncrementalLoading*>(itemsSource.get()))) {
        m_incrementalHolder = itemsSource;
    }
    if (auto* notifying = dynamic_cast<INotifyPropertyChanged*>(m_incrementalSource)) {
        m_incrementalPropertyChanged = notifying->PropertyChanged().connect([this](const QString& name) {
            if (name == QLatin1String("HasMoreItems"))
                m_owner.LoadMoreDataFromIncrementalItemsSource(m_owner.EdgedRowsHeightCalculated());
        });
    }
    m_pendingLoad = 0;
}

bool DataGridDataConnection::HasMoreItems() const
{
    return m_incrementalSource && m_incrementalSource->HasMoreItems();
}

namespace {
// Waits for a load; whatever way it ends, the connection that started it forgets it (a failure goes on to the
// unhandled-failure handler).
QCoro::Task<void> awaitLoad(QCoro::Task<int> load, std::weak_ptr<DataGridDataConnection*> connection,
                            std::function<void(DataGridDataConnection&)> finished)
{
    struct Finish
    {
        std::weak_ptr<DataGridDataConnection*> connection;
        std::function<void(DataGridDataConnection&)> finished;
        ~Finish()
        {
            if (auto alive = connection.lock(); alive && *alive)
                finished(**alive);
        }
    } finish{std::move(connection), std::move(finished)};
    co_await std::move(load);
}
} // namespace

void DataGridDataConnection::LoadMoreItems(int count)
{
    if (!m_incrementalSource || m_pendingLoad)
        return;
    const int load = ++m_loadsStarted;
    m_pendingLoad = load;
    fireAndForget(awaitLoad(m_incrementalSource->LoadMoreItemsAsync(count), m_self,
                            [load](DataGridDataConnection& self) {
                                if (self.m_pendingLoad == load)
                                    self.m_pendingLoad = 0;
                            }));
}

void DataGridDataConnection::MoveCurrentTo(const DataItem& item, int backupSlot, int columnIndex,
                                           DataGridSelectionAction action, bool scrollIntoView)
{
    ICollectionView* view = CollectionView();
    if (!view)
        return;
    m_expectingCurrentChanged = true;
    m_itemToSelectOnCurrentChanged = item;
    m_backupSlotForCurrentChanged = backupSlot;
    m_columnForCurrentChanged = columnIndex;
    m_selectionActionForCurrentChanged = action;
    m_scrollForCurrentChanged = scrollIntoView;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_expectingCurrentChanged};
    const bool isGroup = item && m_owner.IsGroupItem(item);
    view->MoveCurrentTo(isGroup || IndexOf(item) == -1 ? nullptr : item);
}

void DataGridDataConnection::CollectionView_CurrentChanging(CurrentChangingEventArgs& args)
{
    if (m_owner.CurrentCellChangeSuppressCount() > 0 || m_expectingCurrentChanged || m_endingEdit)
        return;
    if (m_owner.CommitEdit())
        return;
    if (!args.IsCancelable())
        m_owner.CancelEditWithoutEvents();
    else
        args.SetCancel(true);
}

void DataGridDataConnection::CollectionView_CurrentChanged()
{
    ICollectionView* view = CollectionView();
    if (!view)
        return;
    if (!m_expectingCurrentChanged) {
        m_owner.UpdateStateOnCurrentChanged(view->CurrentItem(), view->CurrentPosition());
        return;
    }
    DataItem item = m_itemToSelectOnCurrentChanged;
    int backupSlot = m_backupSlotForCurrentChanged;
    if (item && m_owner.IsGroupItem(item) && !m_owner.RowGroupInfoFromItem(item)) {
        if (!m_owner.IsSlotVisible(backupSlot))
            backupSlot = m_owner.CollapsedSlotsTable().GetNextGap(backupSlot);
        if (backupSlot >= m_owner.SlotCount())
            backupSlot = m_owner.CollapsedSlotsTable().GetPreviousGap(m_owner.SlotCount());
        int rowIndex = -1;
        item = m_owner.ItemFromSlot(backupSlot, rowIndex);
    }
    m_owner.ProcessSelectionAndCurrency(m_columnForCurrentChanged, item, backupSlot,
                                        m_selectionActionForCurrentChanged, m_scrollForCurrentChanged);
}

void DataGridDataConnection::RemoveRows(const std::vector<DataItem>& items, int startIndex)
{
    for (const DataItem& item : items)
        m_owner.RemoveElementAt(m_owner.SlotFromRowIndex(startIndex), item, true);
}

void DataGridDataConnection::NotifyingDataSource_CollectionChanged(const ItemChange& change)
{
    if (m_owner.LoadingOrUnloadingRow())
        throw DataGridError::CannotChangeItemsWhenLoadingRows();
    if (IsGrouping() && change.action != CollectionChangeAction::Reset)
        return; // the groups' own notifications carry the change
    switch (change.action) {
    case CollectionChangeAction::Add:
        // One row per added item, each at its own index.
        for (int k = 0; k < int(change.newItems.size()); ++k)
            m_owner.InsertRowAt(change.newStartingIndex + k);
        break;
    case CollectionChangeAction::Remove:
        if (change.oldStartingIndex >= 0)
            RemoveRows(change.oldItems, change.oldStartingIndex);
        break;
    case CollectionChangeAction::Replace:
    case CollectionChangeAction::Move:
        // Both are a removal followed by an insertion, item by item.
        if (change.oldStartingIndex >= 0 && change.newStartingIndex >= 0) {
            RemoveRows(change.oldItems, change.oldStartingIndex);
            for (int k = 0; k < int(change.newItems.size()); ++k)
                m_owner.InsertRowAt(change.newStartingIndex + k);
        } else {
            m_owner.InitializeElements(true);
        }
        break;
    case CollectionChangeAction::Reset:
        m_owner.InitializeElements(true);
        break;
    }
}

void DataGridDataConnection::NotifyingDataSource_VectorChanged(IObservableVector* vector,
                                                               const IObservableVector::VectorChange& change)
{
    if (m_owner.LoadingOrUnloadingRow())
        throw DataGridError::CannotChangeItemsWhenLoadingRows();
    Q_UNUSED(vector);
    switch (change.kind) {
    case IObservableVector::ChangeKind::Reset:
        m_owner.InitializeElements(true);
        break;
    case IObservableVector::ChangeKind::ItemInserted:
        if (!IsGrouping())
            m_owner.InsertRowAt(change.index);
        break;
    case IObservableVector::ChangeKind::ItemRemoved:
        if (!IsGrouping())
            m_owner.RemoveElementAt(m_owner.SlotFromRowIndex(change.index), change.removedItem, true);
        break;
    case IObservableVector::ChangeKind::ItemChanged:
        // The old item is gone with the change; the row is rebuilt for the new one.
        if (!IsGrouping()) {
            m_owner.RemoveElementAt(m_owner.SlotFromRowIndex(change.index), change.removedItem, true);
            m_owner.InsertRowAt(change.index);
        }
        break;
    }
}

} // namespace vanrik

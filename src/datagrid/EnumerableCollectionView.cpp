#include "datagrid/EnumerableCollectionView.h"

#include "datagrid/CollectionViewsError.h"

namespace vanrik {

EnumerableCollectionView::EnumerableCollectionView(std::shared_ptr<IEnumerable> source)
    : CollectionView(std::move(source))
{
    m_snapshot = std::make_shared<ObservableCollection<DataItem>>();
    m_snapshotList = std::make_shared<ObservableCollectionSource<void>>(m_snapshot);
    LoadSnapshotCore();
    m_pollForChanges = dynamic_cast<INotifyCollectionChanged*>(SourceCollection().get()) == nullptr;
    m_view = std::make_unique<ListCollectionView>(m_snapshotList);

    m_viewChanged = m_view->CollectionChanged().connect([this](const ItemChange& change) {
        if (m_ignoreEventsLevel == 0)
            OnCollectionChanged(change);
    });
    m_viewPropertyChanged = m_view->PropertyChanged().connect([this](const QString& name) {
        if (m_ignoreEventsLevel == 0)
            OnPropertyChanged(name);
    });
    m_viewCurrentChanging = m_view->CurrentChanging().connect([this](CurrentChangingEventArgs& args) {
        if (m_ignoreEventsLevel == 0)
            OnCurrentChanging(&args);
    });
    m_viewCurrentChanged = m_view->CurrentChanged().connect([this] {
        if (m_ignoreEventsLevel == 0)
            OnCurrentChanged();
    });
}

EnumerableCollectionView::~EnumerableCollectionView() = default;

bool EnumerableCollectionView::IsCurrentInView() const
{
    EnsureSnapshot();
    return m_view->IsCurrentInView();
}

bool EnumerableCollectionView::IsCurrentInSync() const
{
    EnsureSnapshot();
    return m_view->IsCurrentInSync();
}

int EnumerableCollectionView::Count() const
{
    EnsureSnapshot();
    return m_view->Count();
}

DataItem EnumerableCollectionView::GetAt(int index) const
{
    EnsureSnapshot();
    return m_view->GetAt(index);
}

int EnumerableCollectionView::IndexOf(const DataItem& item) const
{
    EnsureSnapshot();
    return m_view->IndexOf(item);
}

bool EnumerableCollectionView::Contains(const DataItem& item) const
{
    EnsureSnapshot();
    return m_view->Contains(item);
}

std::unique_ptr<IEnumerator> EnumerableCollectionView::GetEnumerator() const
{
    EnsureSnapshot();
    return m_view->GetEnumerator();
}

void EnumerableCollectionView::LoadSnapshotCore() const
{
    m_trackingEnumerator = SourceCollection()->GetEnumerator();
    IgnoreViewEventsHelper ignore(const_cast<EnumerableCollectionView&>(*this));
    m_snapshot->Clear();
    while (m_trackingEnumerator->MoveNext())
        m_snapshot->Add(m_trackingEnumerator->Current());
}

void EnumerableCollectionView::EnsureSnapshot() const
{
    if (!m_pollForChanges || !m_trackingEnumerator)
        return;
    try {
        m_trackingEnumerator->MoveNext();
    } catch (const InvalidOperationError&) {
        LoadSnapshotCore();
    }
}

void EnumerableCollectionView::LoadSnapshot()
{
    OnCurrentChanging(&UncancelableCurrentChangingEventArgs());
    const DataItem oldItem = m_view->CurrentItem();
    const int oldPosition = m_view->CurrentPosition();
    const bool oldBeforeFirst = m_view->IsCurrentBeforeFirst();
    const bool oldAfterLast = m_view->IsCurrentAfterLast();
    LoadSnapshotCore();
    OnCollectionChanged(ItemChange::reset());
    OnCurrentChanged();
    if (oldAfterLast != m_view->IsCurrentAfterLast())
        OnPropertyChanged(QStringLiteral("IsCurrentAfterLast"));
    if (oldBeforeFirst != m_view->IsCurrentBeforeFirst())
        OnPropertyChanged(QStringLiteral("IsCurrentBeforeFirst"));
    if (oldPosition != m_view->CurrentPosition())
        OnPropertyChanged(QStringLiteral("CurrentPosition"));
    if (oldItem != m_view->CurrentItem())
        OnPropertyChanged(QStringLiteral("CurrentItem"));
}

void EnumerableCollectionView::ProcessCollectionChanged(const ItemChange& change)
{
    switch (change.action) {
    case CollectionChangeAction::Add:
        if (change.newStartingIndex >= 0 && change.newStartingIndex < SnapshotCount()) {
            for (auto it = change.newItems.rbegin(); it != change.newItems.rend(); ++it)
                m_snapshot->Insert(change.newStartingIndex, *it);
        } else {
            for (const DataItem& item : change.newItems)
                m_snapshot->Add(item);
        }
        break;
    case CollectionChangeAction::Remove:
        if (change.oldStartingIndex < 0)
            throw CollectionViewsError::RemovedItemNotFound();
        for (int k = int(change.oldItems.size()) - 1; k >= 0; --k) {
            const int index = change.oldStartingIndex + k;
            if (index >= SnapshotCount() || m_snapshot->at(index) != change.oldItems[std::size_t(k)])
                throw CollectionViewsError::ItemNotAtIndex(QStringLiteral("removed"));
            m_snapshot->RemoveAt(index);
        }
        break;
    case CollectionChangeAction::Replace:
        for (int k = int(change.newItems.size()) - 1; k >= 0; --k) {
            const int index = change.newStartingIndex + k;
            if (index < 0 || index >= SnapshotCount() || k >= int(change.oldItems.size())
                || m_snapshot->at(index) != change.oldItems[std::size_t(k)])
                throw CollectionViewsError::ItemNotAtIndex(QStringLiteral("replaced"));
            m_snapshot->SetAt(index, change.newItems[std::size_t(k)]);
        }
        break;
    case CollectionChangeAction::Move: {
        const int count = int(change.oldItems.size());
        const int from = change.oldStartingIndex;
        const int to = change.newStartingIndex;
        bool inPlace = from >= 0 && to >= 0 && from + count <= SnapshotCount() && to + count <= SnapshotCount();
        for (int k = 0; inPlace && k < count; ++k)
            inPlace = m_snapshot->at(from + k) == change.oldItems[std::size_t(k)];
        if (!inPlace) {
            // The snapshot no longer matches what the source says it moved: read the source afresh.
            LoadSnapshot();
        } else if (count == 1) {
            m_snapshot->Move(from, to);
        } else {
            for (int k = count - 1; k >= 0; --k)
                m_snapshot->RemoveAt(from + k);
            for (int k = 0; k < count; ++k)
                m_snapshot->Insert(to + k, change.oldItems[std::size_t(k)]);
        }
        break;
    }
    case CollectionChangeAction::Reset:
        LoadSnapshot();
        break;
    }
}

} // namespace vanrik

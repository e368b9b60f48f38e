#include "datagrid/CollectionView.h"

#include "datagrid/CollectionViewsError.h"
#include "datagrid/ISupportIncrementalLoading.h"
#include "utility/Errors.h"

namespace vanrik {

CollectionView::CollectionView(std::shared_ptr<IEnumerable> collection)
{
    if (!collection)
        throw ArgumentNullError(QStringLiteral("collection"));
    m_sourceCollection = std::move(collection);
    // The connection goes with the view, so the source never keeps a dead view listening.
    if (auto* notifying = dynamic_cast<INotifyCollectionChanged*>(m_sourceCollection.get())) {
        m_sourceConnection = notifying->CollectionChanged().connect(
            [this](const ItemChange& change) { ProcessCollectionChanged(change); });
    }
}

CollectionView::~CollectionView() = default;

bool CollectionView::IsCurrentInView() const
{
    return m_currentPosition >= 0 && m_currentPosition < Count();
}

bool CollectionView::IsCurrentInSync() const
{
    if (IsCurrentInView())
        return GetAt(m_currentPosition) == m_currentItem;
    return m_currentItem == nullptr;
}

bool CollectionView::MoveCurrentTo(const DataItem& item)
{
    if (item == CurrentItem() && (item != nullptr || IsCurrentInView()))
        return IsCurrentInView();
    return MoveCurrentToPosition(IndexOf(item));
}

bool CollectionView::MoveCurrentToNext()
{
    if (CurrentPosition() >= Count())
        return false;
    return MoveCurrentToPosition(CurrentPosition() + 1);
}

bool CollectionView::MoveCurrentToPrevious()
{
    if (CurrentPosition() < 0)
        return false;
    return MoveCurrentToPosition(CurrentPosition() - 1);
}

bool CollectionView::HasMoreItems() const
{
    const auto* incremental = dynamic_cast<const ISupportIncrementalLoading*>(m_sourceCollection.get());
    return incremental && incremental->HasMoreItems();
}

IEditableObject* CollectionView::AsEditable(const DataItem& item) const
{
    return m_sourceCollection->AsEditable(item);
}

void CollectionView::SetCurrent(const DataItem& item, int position)
{
    SetCurrent(item, position, item ? 0 : Count());
}

void CollectionView::SetCurrent(const DataItem& item, int position, int count)
{
    if (item) {
        m_isCurrentBeforeFirst = false;
        m_isCurrentAfterLast = false;
    } else if (count == 0) {
        m_isCurrentBeforeFirst = true;
        m_isCurrentAfterLast = true;
        position = -1;
    } else {
        m_isCurrentBeforeFirst = position < 0;
        m_isCurrentAfterLast = position >= count;
    }
    m_currentItem = item;
    m_currentPosition = position;
}

bool CollectionView::OKToChangeCurrent()
{
    CurrentChangingEventArgs args(true);
    OnCurrentChanging(&args);
    return !args.Cancel();
}

void CollectionView::OnCurrentChanging(CurrentChangingEventArgs* args)
{
    if (!args)
        throw ArgumentNullError(QStringLiteral("args"));
    if (m_currentChangedMonitor.Busy()) {
        if (args->IsCancelable())
            args->SetCancel(true);
        return;
    }
    m_currentChanging.emit(*args);
}

void CollectionView::OnCurrentChanged()
{
    if (m_currentChanged.handlerCount() == 0 || !m_currentChangedMonitor.Enter())
        return;
    struct Leave
    {
        SimpleMonitor& monitor;
        ~Leave() { monitor.Dispose(); }
    } leave{m_currentChangedMonitor};
    m_currentChanged.emit();
}

void CollectionView::OnCollectionChanged(const ItemChange& change)
{
    ++m_timestamp;
    m_collectionChanged.emit(change);
    if (change.action != CollectionChangeAction::Replace)
        OnPropertyChanged(QStringLiteral("Count"));
    const bool isEmpty = IsEmpty();
    if (isEmpty != m_cachedIsEmpty) {
        m_cachedIsEmpty = isEmpty;
        OnPropertyChanged(QStringLiteral("IsEmpty"));
    }
}

void CollectionView::OnPropertyChanged(const QString& name)
{
    m_propertyChanged.emit(name);
}

void CollectionView::RaiseCurrencyChanges(bool fireChanged, bool itemChanged, bool positionChanged,
                                          bool beforeFirstChanged, bool afterLastChanged)
{
    if (fireChanged)
        OnCurrentChanged();
    if (afterLastChanged)
        OnPropertyChanged(QStringLiteral("IsCurrentAfterLast"));
    if (beforeFirstChanged)
        OnPropertyChanged(QStringLiteral("IsCurrentBeforeFirst"));
    if (positionChanged)
        OnPropertyChanged(QStringLiteral("CurrentPosition"));
    if (itemChanged)
        OnPropertyChanged(QStringLiteral("CurrentItem"));
}

void CollectionView::ForceCurrencyOff()
{
    m_currentPosition = -1;
    OnCurrentChanging(&UncancelableCurrentChangingEventArgs());
}

CurrentChangingEventArgs& CollectionView::UncancelableCurrentChangingEventArgs()
{
    static CurrentChangingEventArgs args(false);
    return args;
}

bool CollectionView::PlaceholderAwareEnumerator::MoveNext()
{
    if (m_timestamp != m_view.ChangeCounter())
        throw CollectionViewsError::EnumeratorVersionChanged();
    return m_base->MoveNext();
}

} // namespace vanrik

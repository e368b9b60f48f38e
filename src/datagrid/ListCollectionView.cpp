#include "datagrid/ListCollectionView.h"

#include "datagrid/CollectionViewsError.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

ListCollectionView::ListCollectionView(std::shared_ptr<IList> list)
    : CollectionView(std::static_pointer_cast<IEnumerable>(list))
{
    m_internalList = std::move(list);
    if (InternalCount() > 0)
        SetCurrent(GetAt(0), 0);
}

int ListCollectionView::InternalCount() const
{
    const int count = m_internalList->Count();
    const int pending = int(m_batch.remaining.size());
    if (m_batch.action == CollectionChangeAction::Add)
        return count - pending;
    if (m_batch.action == CollectionChangeAction::Remove)
        return count + pending;
    return count;
}

DataItem ListCollectionView::GetAt(int index) const
{
    const int pending = int(m_batch.remaining.size());
    if (pending > 0 && index >= m_batch.start) {
        if (m_batch.action == CollectionChangeAction::Add)
            return m_internalList->GetAt(index + pending);
        if (m_batch.action == CollectionChangeAction::Remove) {
            if (index < m_batch.start + pending)
                return m_batch.remaining[std::size_t(index - m_batch.start)];
            return m_internalList->GetAt(index - pending);
        }
    }
    return m_internalList->GetAt(index);
}

int ListCollectionView::IndexOf(const DataItem& item) const
{
    const int pending = int(m_batch.remaining.size());
    if (pending > 0) {
        if (m_batch.action == CollectionChangeAction::Remove) {
            const auto it = std::find(m_batch.remaining.begin(), m_batch.remaining.end(), item);
            if (it != m_batch.remaining.end())
                return m_batch.start + int(it - m_batch.remaining.begin());
        }
        const int index = m_internalList->IndexOf(item);
        if (index < m_batch.start)
            return index;
        if (m_batch.action == CollectionChangeAction::Add)
            return index < m_batch.start + pending ? -1 : index - pending;
        return index + pending;
    }
    return m_internalList->IndexOf(item);
}

std::unique_ptr<IEnumerator> ListCollectionView::GetEnumerator() const
{
    return std::make_unique<PlaceholderAwareEnumerator>(*this, m_internalList->GetEnumerator(), ChangeCounter());
}

bool ListCollectionView::MoveCurrentToPosition(int position)
{
    if (position < -1 || position > Count())
        throw ArgumentOutOfRangeError(QStringLiteral("Specified argument was out of the range of valid values."),
                                      QStringLiteral("position"));
    if (position == CurrentPosition() && IsCurrentInSync())
        return IsCurrentInView();
    if (!OKToChangeCurrent())
        return IsCurrentInView();
    const bool oldAfterLast = IsCurrentAfterLast();
    const bool oldBeforeFirst = IsCurrentBeforeFirst();
    const DataItem item = position >= 0 && position < Count() ? GetAt(position) : nullptr;
    SetCurrent(item, position);
    RaiseCurrencyChanges(true, true, true, oldBeforeFirst != IsCurrentBeforeFirst(),
                         oldAfterLast != IsCurrentAfterLast());
    return IsCurrentInView();
}

void ListCollectionView::ProcessCollectionChanged(const ItemChange& change)
{
    switch (change.action) {
    case CollectionChangeAction::Reset:
        RefreshOverride();
        return;
    case CollectionChangeAction::Add: {
        if (change.newItems.size() <= 1) {
            ProcessSingleChange(change.action, change.newItems.empty() ? nullptr : change.newItems.front(), nullptr,
                                change.newStartingIndex, -1);
            return;
        }
        if (change.newStartingIndex < 0) {
            RefreshOverride();
            return;
        }
        // Each added item in turn, the later ones hidden until their step.
        m_batch = Batch{CollectionChangeAction::Add, change.newStartingIndex + 1,
                        std::vector<DataItem>(change.newItems.begin() + 1, change.newItems.end())};
        struct Reset
        {
            Batch& batch;
            ~Reset() { batch = Batch{}; }
        } reset{m_batch};
        for (std::size_t k = 0; k < change.newItems.size(); ++k) {
            if (k > 0) {
                m_batch.remaining.erase(m_batch.remaining.begin());
                m_batch.start = change.newStartingIndex + int(k) + 1;
            }
            ProcessSingleChange(change.action, change.newItems[k], nullptr, change.newStartingIndex + int(k), -1);
        }
        return;
    }
    case CollectionChangeAction::Remove: {
        if (change.oldStartingIndex < 0) {
            // Without a position the list cannot tell where the item stood: read it afresh.
            RefreshOverride();
            return;
        }
        if (change.oldItems.size() <= 1) {
            ProcessSingleChange(change.action, nullptr, change.oldItems.empty() ? nullptr : change.oldItems.front(),
                                -1, change.oldStartingIndex);
            return;
        }
        // Each removed item in turn, the later ones still in place until their step.
        m_batch = Batch{CollectionChangeAction::Remove, change.oldStartingIndex,
                        std::vector<DataItem>(change.oldItems.begin() + 1, change.oldItems.end())};
        struct Reset
        {
            Batch& batch;
            ~Reset() { batch = Batch{}; }
        } reset{m_batch};
        for (std::size_t k = 0; k < change.oldItems.size(); ++k) {
            if (k > 0)
                m_batch.remaining.erase(m_batch.remaining.begin());
            ProcessSingleChange(change.action, nullptr, change.oldItems[k], -1, change.oldStartingIndex);
        }
        return;
    }
    case CollectionChangeAction::Replace: {
        const std::size_t n = std::min(change.newItems.size(), change.oldItems.size());
        if (n == 0)
            return;
        for (std::size_t k = 0; k < n; ++k) {
            ProcessSingleChange(change.action, change.newItems[k], change.oldItems[k],
                                change.newStartingIndex < 0 ? -1 : change.newStartingIndex + int(k),
                                change.oldStartingIndex < 0 ? -1 : change.oldStartingIndex + int(k));
        }
        return;
    }
    case CollectionChangeAction::Move:
        if (change.newItems.size() == 1 && change.oldItems.size() == 1) {
            ProcessSingleChange(change.action, change.newItems.front(), change.oldItems.front(),
                                change.newStartingIndex, change.oldStartingIndex);
        } else {
            // Several moved items: the order is rebuilt from the list at once.
            RefreshOverride();
        }
        return;
    }
}

void ListCollectionView::ProcessSingleChange(CollectionChangeAction action, const DataItem& newItem,
                                             const DataItem& oldItem, int newStartingIndex, int oldStartingIndex)
{
    int adjustedNewIndex = -1;
    int adjustedOldIndex = -1;
    const int count = InternalCount();
    if (action != CollectionChangeAction::Remove) {
        if (newStartingIndex < -1 || newStartingIndex > count)
            throw CollectionViewsError::CollectionChangedOutOfRange();
        if (newStartingIndex == -1) {
            adjustedNewIndex = IndexOf(newItem);
            if (adjustedNewIndex < 0)
                throw CollectionViewsError::AddedItemNotInCollection();
        } else {
            if (newStartingIndex >= count || GetAt(newStartingIndex) != newItem)
                throw CollectionViewsError::ItemNotAtIndex(QStringLiteral("added"));
            adjustedNewIndex = newStartingIndex;
        }
    }
    if (action != CollectionChangeAction::Add) {
        if (oldStartingIndex < -1 || oldStartingIndex > count)
            throw CollectionViewsError::CollectionChangedOutOfRange();
        adjustedOldIndex = oldStartingIndex;
    }

    CollectionChangeAction effective;
    if (adjustedOldIndex == adjustedNewIndex && adjustedOldIndex >= 0)
        effective = CollectionChangeAction::Replace;
    else if (adjustedOldIndex == -1 && adjustedNewIndex >= 0)
        effective = action;
    else if (adjustedOldIndex >= 0 && adjustedNewIndex >= 0)
        effective = CollectionChangeAction::Move;
    else
        effective = CollectionChangeAction::Remove;

    const DataItem oldCurrentItem = CurrentItem();
    const int oldCurrentPosition = CurrentPosition();
    const bool oldBeforeFirst = IsCurrentBeforeFirst();
    const bool oldAfterLast = IsCurrentAfterLast();

    ItemChange first;
    ItemChange second;
    bool hasSecond = false;
    switch (effective) {
    case CollectionChangeAction::Add:
        AdjustCurrencyForAdd(adjustedNewIndex);
        first = ItemChange::add({newItem}, adjustedNewIndex);
        break;
    case CollectionChangeAction::Remove:
        AdjustCurrencyForRemove(adjustedOldIndex);
        first = ItemChange::remove({oldItem}, adjustedOldIndex);
        break;
    case CollectionChangeAction::Replace:
        if (adjustedNewIndex == CurrentPosition())
            m_currentElementWasRemovedOrReplaced = true;
        first = ItemChange::replace(newItem, oldItem, adjustedNewIndex);
        break;
    case CollectionChangeAction::Move:
        AdjustCurrencyForMove(adjustedOldIndex, adjustedNewIndex);
        first = ItemChange::remove({oldItem}, adjustedOldIndex);
        second = ItemChange::add({newItem}, adjustedNewIndex);
        hasSecond = true;
        break;
    case CollectionChangeAction::Reset:
        break;
    }

    const DataItem afterItem = CurrentItem();
    const int afterPosition = CurrentPosition();
    const bool afterBeforeFirst = IsCurrentBeforeFirst();
    const bool afterAfterLast = IsCurrentAfterLast();

    {
        const bool entered = CurrentChangedMonitor().Enter();
        struct Leave
        {
            SimpleMonitor& monitor;
            bool entered;
            ~Leave()
            {
                if (entered)
                    monitor.Dispose();
            }
        } leave{CurrentChangedMonitor(), entered};
        OnCollectionChanged(first);
        if (hasSecond)
            OnCollectionChanged(second);
    }

    // A property counts as changed when the adjustment changed it and the handlers left it so.
    bool itemChanged = afterItem != oldCurrentItem && CurrentItem() == afterItem;
    bool positionChanged = afterPosition != oldCurrentPosition && CurrentPosition() == afterPosition;
    bool beforeFirstChanged = afterBeforeFirst != oldBeforeFirst && IsCurrentBeforeFirst() == afterBeforeFirst;
    bool afterLastChanged = afterAfterLast != oldAfterLast && IsCurrentAfterLast() == afterAfterLast;

    if (m_currentElementWasRemovedOrReplaced) {
        const DataItem handlersItem = CurrentItem();
        const int handlersPosition = CurrentPosition();
        const bool handlersBeforeFirst = IsCurrentBeforeFirst();
        const bool handlersAfterLast = IsCurrentAfterLast();
        MoveCurrencyOffDeletedElement(oldCurrentPosition);
        itemChanged = itemChanged || CurrentItem() != handlersItem;
        positionChanged = positionChanged || CurrentPosition() != handlersPosition;
        beforeFirstChanged = beforeFirstChanged || IsCurrentBeforeFirst() != handlersBeforeFirst;
        afterLastChanged = afterLastChanged || IsCurrentAfterLast() != handlersAfterLast;
    }
    RaiseCurrencyChanges(false, itemChanged, positionChanged, beforeFirstChanged, afterLastChanged);
}

void ListCollectionView::AdjustCurrencyForAdd(int index)
{
    if (InternalCount() == 1) {
        if (CurrentItem() != nullptr || CurrentPosition() != -1)
            ForceCurrencyOff();
        SetCurrent(nullptr, -1);
    } else if (index <= CurrentPosition()) {
        const int p = CurrentPosition() + 1;
        if (p < InternalCount())
            SetCurrent(GetAt(p), p);
        else
            SetCurrent(nullptr, InternalCount());
    } else if (!IsCurrentInSync()) {
        SetCurrent(CurrentItem(), IndexOf(CurrentItem()));
    }
}

void ListCollectionView::AdjustCurrencyForRemove(int index)
{
    if (index < CurrentPosition())
        SetCurrent(CurrentItem(), CurrentPosition() - 1);
    else if (index == CurrentPosition())
        m_currentElementWasRemovedOrReplaced = true;
}

void ListCollectionView::AdjustCurrencyForMove(int oldIndex, int newIndex)
{
    const int p = CurrentPosition();
    if (oldIndex == p)
        SetCurrent(GetAt(newIndex), newIndex);
    else if (oldIndex < p && p <= newIndex)
        SetCurrent(CurrentItem(), p - 1);
    else if (newIndex <= p && p < oldIndex)
        SetCurrent(CurrentItem(), p + 1);
}

void ListCollectionView::MoveCurrencyOffDeletedElement(int oldCurrentPosition)
{
    m_currentElementWasRemovedOrReplaced = false;
    ForceCurrencyOff();
    const int position = std::min(oldCurrentPosition, InternalCount() - 1);
    if (position < 0)
        SetCurrent(nullptr, -1);
    else
        SetCurrent(GetAt(position), position);
    OnCurrentChanged();
}

void ListCollectionView::RefreshOverride()
{
    const DataItem oldItem = CurrentItem();
    const int oldPosition = IsEmpty() ? -1 : CurrentPosition();
    const bool oldBeforeFirst = IsCurrentBeforeFirst();
    const bool oldAfterLast = IsCurrentAfterLast();
    ForceCurrencyOff();
    // The live list is the internal list again.
    if (oldBeforeFirst || IsEmpty()) {
        SetCurrent(nullptr, -1);
    } else if (oldAfterLast) {
        SetCurrent(nullptr, Count());
    } else {
        const int index = oldItem ? IndexOf(oldItem) : -1;
        if (index >= 0)
            SetCurrent(oldItem, index);
        else
            SetCurrent(GetAt(0), 0);
    }
    OnCollectionChanged(ItemChange::reset());
    RaiseCurrencyChanges(true, oldItem != CurrentItem(), oldPosition != CurrentPosition(),
                         oldBeforeFirst != IsCurrentBeforeFirst(), oldAfterLast != IsCurrentAfterLast());
}

} // namespace vanrik

#pragma once

#include "datagrid/CollectionView.h"
#include "datagrid/IList.h"

#include <memory>
#include <vector>

namespace vanrik {

// A view over a list with positional access. It reads the live list; a change that lists several items is
// worked off item by item, each step seeing the list as it stood after the items before it.
class ListCollectionView : public CollectionView
{
public:
    explicit ListCollectionView(std::shared_ptr<IList> list);

    int Count() const override { return InternalCount(); }
    DataItem GetAt(int index) const override;
    int IndexOf(const DataItem& item) const override;
    bool Contains(const DataItem& item) const override { return IndexOf(item) >= 0; }
    std::unique_ptr<IEnumerator> GetEnumerator() const override;

    bool MoveCurrentToPosition(int position) override;
    void ProcessCollectionChanged(const ItemChange& change) override;

    // Position of the first item minus that of the second.
    int Compare(const DataItem& first, const DataItem& second) const { return IndexOf(first) - IndexOf(second); }

protected:
    void RefreshOverride() override;

private:
    // A change of several items being worked off: `remaining` items of it are not applied yet.
    struct Batch
    {
        CollectionChangeAction action = CollectionChangeAction::Reset;
        int start = 0;
        std::vector<DataItem> remaining;
    };

    int InternalCount() const;
    void ProcessSingleChange(CollectionChangeAction action, const DataItem& newItem, const DataItem& oldItem,
                             int newStartingIndex, int oldStartingIndex);
    void AdjustCurrencyForAdd(int index);
    void AdjustCurrencyForRemove(int index);
    void AdjustCurrencyForMove(int oldIndex, int newIndex);
    void MoveCurrencyOffDeletedElement(int oldCurrentPosition);

    std::shared_ptr<IList> m_internalList;
    bool m_currentElementWasRemovedOrReplaced = false;
    Batch m_batch;
};

} // namespace vanrik

#pragma once

#include "datagrid/CurrentChangingEventArgs.h"
#include "datagrid/IList.h"
#include "datagrid/INotifyCollectionChanged.h"
#include "datagrid/IObservableVector.h"
#include "utility/Signal.h"

namespace vanrik {

// A read-only window on a source with a current item ("currency"). Views that group expose their groups.
class ICollectionView : public virtual IList, public INotifyCollectionChanged
{
public:
    virtual DataItem CurrentItem() const = 0;
    virtual int CurrentPosition() const = 0;
    virtual bool IsCurrentAfterLast() const = 0;
    virtual bool IsCurrentBeforeFirst() const = 0;
    virtual bool MoveCurrentTo(const DataItem& item) = 0;
    virtual bool MoveCurrentToPosition(int position) = 0;
    virtual bool MoveCurrentToFirst() = 0;
    virtual bool MoveCurrentToLast() = 0;
    virtual bool MoveCurrentToNext() = 0;
    virtual bool MoveCurrentToPrevious() = 0;
    // The groups of a grouping view (each item an ICollectionViewGroup), else null.
    virtual IObservableVector* CollectionGroups() const { return nullptr; }
    virtual bool HasMoreItems() const { return false; }

    virtual Signal<CurrentChangingEventArgs&>& CurrentChanging() = 0;
    virtual Signal<>& CurrentChanged() = 0;
};

} // namespace vanrik

#pragma once

#include "datagrid/IEnumerator.h"
#include "datagrid/IObservableVector.h"

namespace vanrik {

// One group of a grouping view: its key object and its items. Where a group is an entry of a vector, the entry
// is the group itself as an item (pointing at this interface), so a removed entry is known by its address.
class ICollectionViewGroup
{
public:
    virtual ~ICollectionViewGroup() = default;
    virtual DataItem Group() const = 0;
    virtual IObservableVector* GroupItems() const = 0;
};

} // namespace vanrik

#pragma once

#include "datagrid/IEnumerator.h"
#include "datagrid/IObservableVector.h"

namespace vanrik {

// One group of a grouping view: its key object and its items.
class ICollectionViewGroup
{
public:
    virtual ~ICollectionViewGroup() = default;
    virtual DataItem Group() const = 0;
    virtual IObservableVector* GroupItems() const = 0;
};

} // namespace vanrik

#pragma once

#include "datagrid/IEnumerator.h"
#include "utility/Signal.h"

namespace vanrik {

// A sequence that announces its changes after making them.
class INotifyCollectionChanged
{
public:
    virtual ~INotifyCollectionChanged() = default;
    virtual Signal<const ItemChange&>& CollectionChanged() = 0;
};

} // namespace vanrik

#pragma once

#include "datagrid/IList.h"
#include "utility/Signal.h"

namespace vanrik {

// A list that announces single-position changes; a removal carries the item it removed.
class IObservableVector : public virtual IList
{
public:
    enum class ChangeKind { Reset, ItemInserted, ItemRemoved, ItemChanged };
    struct VectorChange
    {
        ChangeKind kind = ChangeKind::Reset;
        int index = 0;
        DataItem removedItem;
    };
    virtual Signal<const VectorChange&>& VectorChanged() = 0;
};

} // namespace vanrik

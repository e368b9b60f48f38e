#pragma once

#include "datagrid/IEnumerator.h"

#include <vector>

namespace vanrik {

// The items that left and joined a selection since it was last announced.
struct SelectionChangedEventArgs
{
    std::vector<DataItem> RemovedItems;
    std::vector<DataItem> AddedItems;
};

} // namespace vanrik

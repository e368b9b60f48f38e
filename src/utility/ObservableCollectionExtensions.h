#pragma once

#include "utility/collections/ObservableCollection.h"

namespace vanrik {

class ObservableCollectionExtensions
{
public:
    // Appends each item through the list's own insertion: one add notification per item.
    template <typename T, typename Range>
    static void AddRange(ObservableCollection<T>& obsCol, const Range& items)
    {
        for (const auto& item : items)
            obsCol.Add(item);
    }
};

} // namespace vanrik

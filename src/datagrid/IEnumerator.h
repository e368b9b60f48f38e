#pragma once

#include "utility/collections/CollectionChange.h"

#include <memory>

namespace vanrik {

// An item the grid shows: any object, compared by identity.
using DataItem = std::shared_ptr<void>;
using ItemChange = CollectionChange<DataItem>;

// Walks a sequence of items. MoveNext throws InvalidOperationError once the sequence changed under it.
class IEnumerator
{
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual DataItem Current() const = 0;
};

} // namespace vanrik

#pragma once

#include "datagrid/IEditableObject.h"
#include "datagrid/IEnumerator.h"

#include <memory>

namespace vanrik {

class ICollectionViewGroup;

// A sequence of items. Items are untyped; a source that knows its item type says which items take part in
// row edit transactions and which of them are groups.
class IEnumerable
{
public:
    virtual ~IEnumerable() = default;
    virtual std::unique_ptr<IEnumerator> GetEnumerator() const = 0;
    virtual IEditableObject* AsEditable(const DataItem& /*item*/) const { return nullptr; }
    // The group an entry stands for, when the sequence holds the groups of a grouping view.
    virtual std::shared_ptr<ICollectionViewGroup> AsGroup(const DataItem& /*item*/) const { return nullptr; }
};

} // namespace vanrik

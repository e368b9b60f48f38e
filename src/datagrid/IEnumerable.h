#pragma once

#include "datagrid/IEditableObject.h"
#include "datagrid/IEnumerator.h"

#include <memory>

namespace vanrik {

// A sequence of items. Items are untyped; a source that knows its item type says which items take part in
// row edit transactions.
class IEnumerable
{
public:
    virtual ~IEnumerable() = default;
    virtual std::unique_ptr<IEnumerator> GetEnumerator() const = 0;
    virtual IEditableObject* AsEditable(const DataItem& /*item*/) const { return nullptr; }
};

} // namespace vanrik

#pragma once

#include "datagrid/IEnumerable.h"

namespace vanrik {

// A sequence with positional access.
class IList : public virtual IEnumerable
{
public:
    virtual int Count() const = 0;
    virtual DataItem GetAt(int index) const = 0;
    virtual int IndexOf(const DataItem& item) const = 0;
    virtual bool Contains(const DataItem& item) const { return IndexOf(item) >= 0; }
};

} // namespace vanrik

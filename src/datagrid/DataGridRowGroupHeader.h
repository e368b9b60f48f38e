#pragma once

#include "datagrid/DataGridElement.h"
#include "datagrid/DataGridRowGroupInfo.h"

#include <memory>

namespace vanrik {

// The element of a group-header slot.
class DataGridRowGroupHeader : public DataGridElement
{
public:
    bool IsRow() const override { return false; }

    std::shared_ptr<DataGridRowGroupInfo> RowGroupInfo;
    int Level() const { return RowGroupInfo ? RowGroupInfo->Level : 0; }
    double TotalIndent = 0;
};

} // namespace vanrik

#pragma once

#include "datagrid/DataGridEditingTrigger.h"

#include <memory>

namespace vanrik {

class DataGridColumn;
class DataGridRow;

// The editing element of a cell was filled in and prepared.
struct DataGridPreparingCellForEditEventArgs
{
    DataGridColumn* Column = nullptr;
    DataGridRow* Row = nullptr;
    DataGridEditingTrigger Trigger;
    std::shared_ptr<void> EditingElement;
};

} // namespace vanrik

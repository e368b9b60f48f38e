#pragma once

#include "datagrid/DataGridEnums.h"

#include <memory>

namespace vanrik {

class DataGridColumn;
class DataGridRow;

// Announces that a cell edit is about to end; a handler may keep the cell open.
struct DataGridCellEditEndingEventArgs
{
    DataGridColumn* Column = nullptr;
    DataGridRow* Row = nullptr;
    std::shared_ptr<void> EditingElement;
    DataGridEditAction EditAction = DataGridEditAction::Commit;
    bool Cancel = false;
};

} // namespace vanrik

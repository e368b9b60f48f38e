#pragma once

#include "datagrid/DataGridEnums.h"

namespace vanrik {

class DataGridColumn;
class DataGridRow;

// A cell edit ended with the given action.
struct DataGridCellEditEndedEventArgs
{
    DataGridColumn* Column = nullptr;
    DataGridRow* Row = nullptr;
    DataGridEditAction EditAction = DataGridEditAction::Commit;
};

} // namespace vanrik

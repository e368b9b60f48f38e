#pragma once

#include "datagrid/DataGridEditingTrigger.h"

namespace vanrik {

class DataGridColumn;
class DataGridRow;

// Announces that a cell is about to enter edit mode; a handler may refuse it.
struct DataGridBeginningEditEventArgs
{
    DataGridColumn* Column = nullptr;
    DataGridRow* Row = nullptr;
    DataGridEditingTrigger Trigger;
    bool Cancel = false;
};

} // namespace vanrik

#pragma once

#include "datagrid/DataGridEnums.h"

namespace vanrik {

class DataGridRow;

// Announces that a row edit is about to end; a handler may refuse it.
struct DataGridRowEditEndingEventArgs
{
    DataGridRow* Row = nullptr;
    DataGridEditAction EditAction = DataGridEditAction::Commit;
    bool Cancel = false;
};

} // namespace vanrik

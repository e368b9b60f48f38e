#pragma once

#include "datagrid/DataGridClipboardCellContent.h"

#include <vector>

namespace vanrik {

// A row on its way to the clipboard (the header row has no item); a handler may change its cells.
struct DataGridRowClipboardEventArgs
{
    DataItem Item;
    bool IsColumnHeadersRow = false;
    std::vector<DataGridClipboardCellContent> ClipboardRowContent;
};

} // namespace vanrik

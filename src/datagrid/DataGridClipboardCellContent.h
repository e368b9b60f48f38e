#pragma once

#include "datagrid/IEnumerator.h"

#include <QVariant>

namespace vanrik {

class DataGridColumn;

// One cell of a row copied to the clipboard: its column, its value and the item it came from.
struct DataGridClipboardCellContent
{
    DataGridColumn* Column = nullptr;
    QVariant Content;
    DataItem Item;
};

} // namespace vanrik

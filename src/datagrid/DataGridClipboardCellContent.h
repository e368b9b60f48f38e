#pragma once

#include "datagrid/IEnumerator.h"

#include <QVariant>
#include <cstddef>
#include <functional>

namespace vanrik {

class DataGridColumn;

// One cell of a row copied to the clipboard: its column, its value and the item it came from. Two records are the
// same when they name the very same column, item and content: a text by its shared buffer and an object by its
// address, never by an equal value; a plain number, having no identity, by its value.
struct DataGridClipboardCellContent
{
    DataGridColumn* Column = nullptr;
    QVariant Content;
    DataItem Item;

    bool operator==(const DataGridClipboardCellContent& other) const;
    // The column's address (its two halves folded together), the content's and the item's, combined; what is
    // missing counts as 0.
    std::size_t Hash() const;
};

} // namespace vanrik

template <>
struct std::hash<vanrik::DataGridClipboardCellContent>
{
    std::size_t operator()(const vanrik::DataGridClipboardCellContent& cell) const noexcept { return cell.Hash(); }
};

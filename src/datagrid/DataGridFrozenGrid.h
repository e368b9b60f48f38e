#pragma once

#include <QObject>

namespace vanrik {

// Marks parts of a row that stay in place while the cells scroll sideways.
class DataGridFrozenGrid
{
public:
    DataGridFrozenGrid() = delete;
    static bool GetIsFrozen(const QObject* element);
    static void SetIsFrozen(QObject* element, bool frozen);
};

} // namespace vanrik

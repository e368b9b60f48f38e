#include "datagrid/DataGridFrozenGrid.h"

#include "utility/Errors.h"

#include <QVariant>

namespace vanrik {

namespace {
constexpr const char* kProperty = "IsFrozen";
}

bool DataGridFrozenGrid::GetIsFrozen(const QObject* element)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    return element->property(kProperty).toBool();
}

void DataGridFrozenGrid::SetIsFrozen(QObject* element, bool frozen)
{
    if (!element)
        throw ArgumentNullError(QStringLiteral("element"));
    element->setProperty(kProperty, frozen);
}

} // namespace vanrik

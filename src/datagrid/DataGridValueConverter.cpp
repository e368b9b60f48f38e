#include "datagrid/DataGridValueConverter.h"

namespace vanrik {

QVariant DataGridValueConverter::ConvertBack(const QVariant& value, bool targetIsNullable) const
{
    if (targetIsNullable && value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    return value;
}

} // namespace vanrik

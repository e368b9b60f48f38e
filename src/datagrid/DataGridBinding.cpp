#include "datagrid/DataGridBinding.h"

namespace vanrik {

QVariant DataGridBinding::Value(const DataItem& item) const
{
    if (!Get || !item)
        return {};
    const QVariant raw = Get(item);
    return Converter ? Converter->Convert(raw) : raw;
}

bool DataGridBinding::UpdateSource(const DataItem& item, const QVariant& value) const
{
    if (!Set || !item || Mode != DataGridBindingMode::TwoWay)
        return false;
    Set(item, Converter ? Converter->ConvertBack(value, TargetIsNullable) : value);
    return true;
}

} // namespace vanrik

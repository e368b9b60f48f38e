#include "app/converters/VisibleOnCollectionEmpty.h"

#include "app/converters/ConverterValues.h"

#include <QSequentialIterable>

namespace vanrik {

QVariant VisibleOnCollectionEmpty::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    if (!value.isValid())
        return false;
    if (const auto count = ConverterValues::As<int>(value))
        return *count <= 0;
    if (value.canConvert<QSequentialIterable>()) {
        const QSequentialIterable items = value.value<QSequentialIterable>();
        return items.begin() == items.end();
    }
    return true;
}

QVariant VisibleOnCollectionEmpty::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotSupportedOperation();
}

} // namespace vanrik

#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"
#include "data/model/ConnectionTypeExtensions.h"

namespace vanrik {

// A connection type's label; anything else the empty text.
class ConnectedByToStringConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    if (const auto type = ConverterValues::As<ConnectionType>(value))
        return ConnectionTypeExtensions::Labels().value(*type);
    return QString();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupportedOperation();
    }
};

} // namespace vanrik

#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"
#include "data/model/WiringTypeExtensions.h"

namespace vanrik {

// A wiring type's label; anything else the empty text.
class WiringTypeToStringConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    if (const auto type = ConverterValues::As<WiringType>(value))
        return WiringTypeExtensions::Labels().value(*type);
    return QString();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupportedOperation();
    }
};

} // namespace vanrik

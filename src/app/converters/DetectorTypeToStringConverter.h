#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"
#include "data/model/DetectorTypesExtensions.h"

namespace vanrik {

// A detector type's abbreviation; anything else the empty text.
class DetectorTypeToStringConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    if (const auto type = ConverterValues::As<DetectorType>(value))
        return DetectorTypesExtensions::ShortLabels().value(*type);
    return QString();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupportedOperation();
    }
};

} // namespace vanrik

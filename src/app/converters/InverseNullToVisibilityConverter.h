#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

namespace vanrik {

// Shown while the value is missing.
class InverseNullToVisibilityConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    return !value.isValid() || value.isNull();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotImplemented();
    }
};

} // namespace vanrik

#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

namespace vanrik {

// A double times the factor; anything else the integer 0.
class MultiplyIntegerConverter : public IValueConverter
{
public:
    double Paramater = 0;

    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
        if (const auto x = ConverterValues::As<double>(value))
            return *x * Paramater;
        return 0;
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupportedOperation();
    }
};

} // namespace vanrik

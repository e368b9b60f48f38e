#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

namespace vanrik {

// true hides, false shows.
class InverseBoolToVisibility : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    const auto flag = ConverterValues::As<bool>(value);
    if (!flag)
        throw InvalidOperationError(QStringLiteral("The value must be a boolean"));
    return !*flag;
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupported();
    }
};

} // namespace vanrik

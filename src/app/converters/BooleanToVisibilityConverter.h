#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

namespace vanrik {

// true shows, false or missing hides.
class BooleanToVisibilityConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    return value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotImplemented();
    }
};

} // namespace vanrik

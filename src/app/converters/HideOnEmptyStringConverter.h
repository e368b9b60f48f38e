#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

namespace vanrik {

// Shows a text that is not blank.
class HideOnEmptyStringConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    if (!value.isValid())
        return false;
    if (value.metaType() != QMetaType::fromType<QString>())
        throw ArgumentError(QStringLiteral("value must a string (Parameter 'value')"));
    return !value.toString().trimmed().isEmpty();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotImplemented();
    }
};

} // namespace vanrik

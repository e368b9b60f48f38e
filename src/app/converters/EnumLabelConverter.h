#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

#include <QMap>

namespace vanrik {

// An enumeration value as its label from one of the model's label tables; anything else the empty text.
template <typename Enum, const QMap<Enum, QString>& (*Labels)()>
class EnumLabelConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
        if (const auto e = ConverterValues::As<Enum>(value))
            return Labels().value(*e);
        return QString();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupportedOperation();
    }
};

} // namespace vanrik

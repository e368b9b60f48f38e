#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"
#include "data/model/PositionInRoomExtensions.h"

namespace vanrik {

// A position's short label; anything else the empty text.
class PositionInRoomToStringConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    if (const auto position = ConverterValues::As<PositionInRoom>(value))
        return PositionInRoomExtensions::ShortLabels().value(*position);
    return QString();
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupportedOperation();
    }
};

} // namespace vanrik

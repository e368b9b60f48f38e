#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// The negation, for bool targets (an optional bool too, one way only); missing is false.
class InverseBooleanConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType targetType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType targetType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

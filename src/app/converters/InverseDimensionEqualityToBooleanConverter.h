#pragma once

#include "app/converters/DimensionState.h"
#include "app/converters/IValueConverter.h"

namespace vanrik {

// Enables a paper-size preset ("420,297") unless the current size already is that size (with a locked aspect
// ratio: the height alone).
class InverseDimensionEqualityToBooleanConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& parameter = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

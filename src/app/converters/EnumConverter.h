#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// Wiring types as their short marks "ÜW1" to "ÜW3"; back only from exactly those marks.
class EnumConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// A finding's level as a brush: blue, gold, dark red.
class IssueLevelConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

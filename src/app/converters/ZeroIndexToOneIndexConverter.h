#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// A zero-based index shown counting from 1, and back.
class ZeroIndexToOneIndexConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

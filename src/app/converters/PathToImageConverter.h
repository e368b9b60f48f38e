#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// The program's picture of that name.
class PathToImageConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

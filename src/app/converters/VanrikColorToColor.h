#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// A model colour as a QColor (made opaque with EnableAlphaOverride); back with the alpha AlphaOverride.
class VanrikColorToColor : public IValueConverter
{
public:
    bool EnableAlphaOverride = false;
    int AlphaOverride = 0;

    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
};

// The same, with a missing value allowed: transparent black one way, missing back.
class VanrikColorToColorNullable : public VanrikColorToColor
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

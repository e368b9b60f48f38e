#pragma once

#include "app/converters/IValueConverter.h"

#include <QBrush>

namespace vanrik {

// A model colour as a solid brush.
class VanrikColorToSolidColorBrush : public IValueConverter
{
public:
    static QBrush StaticConvert(const QVariant& value);
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

// A model colour as an opaque-looking brush: laid over white, or at the fixed alpha 180.
class VanrikColorToSolidColorBrushNoOpacity : public IValueConverter
{
public:
    static constexpr int kFixedAlpha = 180;
    bool RenderInFrontOfWhite = false;

    static QBrush StaticConvert(const QVariant& value, bool renderInFrontOfWhite);
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

#include "app/converters/VanrikColorToSolidColorBrush.h"

#include "app/converters/ConverterValues.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikColors.h"
#include "uicomponents/VanrikColorExtensions.h"

namespace vanrik {

namespace {
VanrikColor requireColor(const QVariant& value)
{
    const auto color = ConverterValues::As<VanrikColor>(value);
    if (!color)
        ConverterValues::NotAColor();
    return *color;
}
} // namespace

QBrush VanrikColorToSolidColorBrush::StaticConvert(const QVariant& value)
{
    return QBrush(VanrikColorExtensions::ToColor(requireColor(value)));
}

QVariant VanrikColorToSolidColorBrush::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    return StaticConvert(value);
}

QVariant VanrikColorToSolidColorBrush::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotSupported();
}

QBrush VanrikColorToSolidColorBrushNoOpacity::StaticConvert(const QVariant& value, bool renderInFrontOfWhite)
{
    VanrikColor color = requireColor(value);
    if (renderInFrontOfWhite)
        color = VanrikColor::ConvertToOpaqueVanrikColor(color, VanrikColors::White);
    else
        color.A = kFixedAlpha;
    return QBrush(VanrikColorExtensions::ToColor(color));
}

QVariant VanrikColorToSolidColorBrushNoOpacity::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    return StaticConvert(value, RenderInFrontOfWhite);
}

QVariant VanrikColorToSolidColorBrushNoOpacity::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotSupported();
}

} // namespace vanrik

#include "app/converters/VanrikColorToColor.h"

#include "app/converters/ConverterValues.h"
#include "data/model/VanrikColor.h"
#include "uicomponents/VanrikColorExtensions.h"

#include <QColor>

namespace vanrik {

QVariant VanrikColorToColor::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    auto color = ConverterValues::As<VanrikColor>(value);
    if (!color)
        ConverterValues::NotAColor();
    if (EnableAlphaOverride)
        color->A = 255;
    return VanrikColorExtensions::ToColor(*color);
}

QVariant VanrikColorToColor::ConvertBack(const QVariant& value, QMetaType, const QVariant&) const
{
    const auto color = ConverterValues::As<QColor>(value);
    if (!color)
        ConverterValues::NotAColor();
    if (AlphaOverride < 0 || AlphaOverride > 255)
        throw ArgumentError(QStringLiteral("AlphaOverride not in valid range"));
    VanrikColor result = VanrikColorExtensions::ToVanrikColor(*color);
    result.A = std::uint8_t(AlphaOverride);
    return QVariant::fromValue(result);
}

QVariant VanrikColorToColorNullable::Convert(const QVariant& value, QMetaType type, const QVariant& parameter) const
{
    if (!ConverterValues::As<VanrikColor>(value))
        return QColor(0, 0, 0, 0);
    return VanrikColorToColor::Convert(value, type, parameter);
}

QVariant VanrikColorToColorNullable::ConvertBack(const QVariant& value, QMetaType type, const QVariant& parameter) const
{
    if (!value.isValid())
        return QVariant();
    return VanrikColorToColor::ConvertBack(value, type, parameter);
}

} // namespace vanrik

#include "app/converters/PathToImageConverter.h"

#include "app/converters/ConverterValues.h"
#include "app/converters/ImageResourceHelper.h"

namespace vanrik {

QVariant PathToImageConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    if (value.metaType() != QMetaType::fromType<QString>())
        return QVariant();
    const QImage image =
        ImageResourceHelper::FindResource(value.toString(), std::nullopt, std::nullopt, DecodePixelType::Physical, false);
    return image.isNull() ? QVariant() : QVariant(image);
}

QVariant PathToImageConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik

#include "app/converters/VanrikImageToSourceConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/model/PictureDecoder.h"
#include "data/model/VanrikImage.h"

#include <QImage>

namespace vanrik {

QVariant VanrikImageToSourceConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    if (!value.isValid())
        return QVariant();
    const auto image = ConverterValues::As<VanrikImagePtr>(value);
    if (!image)
        throw ArgumentError(QStringLiteral("Not a vanrikimage (Parameter 'value')"));
    if (!*image)
        return QVariant();
    // Bytes that do not decode, or claim too many pixels, give an empty picture, never a failure.
    return PictureDecoder::DecodeShown((*image)->RawData());
}

QVariant VanrikImageToSourceConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik

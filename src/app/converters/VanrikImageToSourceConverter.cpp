#include "app/converters/VanrikImageToSourceConverter.h"

#include "app/converters/ConverterValues.h"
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
    // Bytes that do not decode give an empty picture, never a failure.
    return QImage::fromData((*image)->RawData());
}

QVariant VanrikImageToSourceConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik

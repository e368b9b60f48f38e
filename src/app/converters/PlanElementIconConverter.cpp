#include "app/converters/PlanElementIconConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/config/ConfigPlanElementType.h"
#include "data/model/PictureDecoder.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/VanrikImage.h"

namespace vanrik {

namespace {
QImage decode(const VanrikImagePtr& image)
{
    return image ? PictureDecoder::DecodeShown(image->RawData()) : QImage();
}
} // namespace

QImage PlanElementIconConverter::lookUp(const NText& name) const
{
    return ImageResourceHelper::FindResource(name, PostFix, DecodeSize, DecodePixelType, LoadAsResource);
}

QVariant PlanElementIconConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    std::shared_ptr<PlanElementType> type;
    if (const auto t = ConverterValues::As<std::shared_ptr<PlanElementType>>(value))
        type = *t;
    else if (const auto e = ConverterValues::As<std::shared_ptr<PlanElement>>(value))
        type = *e ? (*e)->ElementType() : nullptr;
    QImage image;
    if (type) {
        if (type->Icon())
            image = decode(type->Icon());
        else if (type->IconPath())
            image = lookUp(type->IconPath());
    } else if (const auto picture = ConverterValues::As<VanrikImagePtr>(value)) {
        image = decode(*picture);
    } else if (value.metaType() == QMetaType::fromType<QString>()) {
        image = lookUp(value.toString());
    } else if (const auto entry = ConverterValues::As<std::shared_ptr<ConfigPlanElementType>>(value)) {
        if (*entry)
            image = lookUp((*entry)->IconPath);
    }
    return image.isNull() ? QVariant() : QVariant(image);
}

QPixmap PlanElementIconConverter::TypePixmap(const std::shared_ptr<PlanElementType>& type, int size)
{
    PlanElementIconConverter converter;
    converter.DecodeSize = size;
    const QVariant image = converter.Convert(QVariant::fromValue(type));
    if (!image.isValid())
        return {};
    return QPixmap::fromImage(image.value<QImage>().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QVariant PlanElementIconConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik

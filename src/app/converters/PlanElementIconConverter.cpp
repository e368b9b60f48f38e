#include "app/converters/PlanElementIconConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/config/ConfigPlanElementType.h"
#include "data/model/PictureDecoder.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/VanrikImage.h"

#include <QHash>
#include <QPair>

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
    // Each selection shows its type's pictogram again (the fly-in, the lists); a type's picture is decoded once per
    // size, and again only when the type's picture changes. Pixmaps live on the interface thread only.
    struct Made
    {
        std::weak_ptr<PlanElementType> alive;
        VanrikImagePtr icon;
        NText iconPath;
        QPixmap pixmap;
    };
    static QHash<QPair<const PlanElementType*, int>, Made> made;
    const QPair<const PlanElementType*, int> key{type.get(), size};
    if (type) {
        const auto it = made.constFind(key);
        if (it != made.constEnd() && !it->alive.expired() && it->icon == type->Icon() && it->iconPath == type->IconPath())
            return it->pixmap;
        // Types that went make room.
        made.removeIf([](const auto& entry) { return entry.value().alive.expired(); });
    }
    PlanElementIconConverter converter;
    converter.DecodeSize = size;
    const QVariant image = converter.Convert(QVariant::fromValue(type));
    QPixmap pixmap;
    if (image.isValid())
        pixmap = QPixmap::fromImage(image.value<QImage>().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (type)
        made.insert(key, Made{type, type->Icon(), type->IconPath(), pixmap});
    return pixmap;
}

QVariant PlanElementIconConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik

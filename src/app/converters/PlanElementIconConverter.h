#pragma once

#include "app/converters/IValueConverter.h"
#include "app/converters/ImageResourceHelper.h"

#include <QImage>
#include <QPixmap>
#include <memory>

namespace vanrik {

class PlanElementType;

// The pictogram of an element type, of an element's type, of a catalogue entry, of a stored picture or of a
// resource name.
class PlanElementIconConverter : public IValueConverter
{
public:
    NText PostFix;
    std::optional<int> DecodeSize;
    vanrik::DecodePixelType DecodePixelType = vanrik::DecodePixelType::Physical;
    bool LoadAsResource = false;

    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;

    // The type's pictogram as a pixmap of at most size x size, or a null pixmap when it has none.
    static QPixmap TypePixmap(const std::shared_ptr<PlanElementType>& type, int size);

private:
    QImage lookUp(const NText& name) const;
};

} // namespace vanrik

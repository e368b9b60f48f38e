#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// A stored picture as an image; a missing one as none.
class VanrikImageToSourceConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

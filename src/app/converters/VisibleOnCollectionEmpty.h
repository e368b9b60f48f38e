#pragma once

#include "app/converters/IValueConverter.h"

namespace vanrik {

// Shown for an empty collection or a count of 0 or less; hidden for a missing value, a positive count or a
// collection with items.
class VisibleOnCollectionEmpty : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

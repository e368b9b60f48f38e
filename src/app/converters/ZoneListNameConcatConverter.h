#pragma once

#include "app/converters/IValueConverter.h"

#include <QList>
#include <memory>
#include <vector>

namespace vanrik {

class Zone;

// The names of a sequence of zones joined with ", ".
class ZoneListNameConcatConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override;
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override;
};

} // namespace vanrik

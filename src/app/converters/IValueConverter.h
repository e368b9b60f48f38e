#pragma once

#include <QMetaType>
#include <QVariant>

namespace vanrik {

// A binding converter: model value to widget value and back. A missing value is an invalid QVariant; visibility
// is a bool (true = shown), thickness a QMarginsF, brushes QBrush, colours QColor.
class IValueConverter
{
public:
    virtual ~IValueConverter() = default;
    virtual QVariant Convert(const QVariant& value, QMetaType targetType = {}, const QVariant& parameter = {}) const = 0;
    virtual QVariant ConvertBack(const QVariant& value, QMetaType targetType = {},
                                 const QVariant& parameter = {}) const = 0;
};

} // namespace vanrik

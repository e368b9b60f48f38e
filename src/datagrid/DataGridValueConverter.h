#pragma once

#include <QVariant>

namespace vanrik {

// The converter every bound column's binding gets unless it brings its own: values pass unchanged, except that
// an empty text written back into a property that may be empty becomes no value.
class DataGridValueConverter
{
public:
    virtual ~DataGridValueConverter() = default;
    virtual QVariant Convert(const QVariant& value) const { return value; }
    virtual QVariant ConvertBack(const QVariant& value, bool targetIsNullable) const;
};

} // namespace vanrik

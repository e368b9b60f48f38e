#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"
#include <QMarginsF>

namespace vanrik {

// A number as the same margin on every side; anything else no margin.
class DoubleToUniformThicknessConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    const double n = ConverterValues::Number(value).value_or(0.0);
    return QVariant::fromValue(QMarginsF(n, n, n, n));
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotImplemented();
    }
};

} // namespace vanrik

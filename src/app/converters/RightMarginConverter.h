#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"
#include <QMarginsF>

namespace vanrik {

// A number as the right margin alone.
class RightMarginConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
    const auto x = ConverterValues::As<double>(value);
    return QVariant::fromValue(x ? QMarginsF(0, 0, *x, 0) : QMarginsF());
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotImplemented();
    }
};

} // namespace vanrik

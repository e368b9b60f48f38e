#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

#include <QMarginsF>
#include <QVector4D>

namespace vanrik {

// A 4-D vector as margins (left, top, right, bottom) and back, in single precision.
class VectorThicknessConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
        const auto v = ConverterValues::As<QVector4D>(value);
        return QVariant::fromValue(v ? QMarginsF(v->x(), v->y(), v->z(), v->w()) : QMarginsF());
    }
    QVariant ConvertBack(const QVariant& value, QMetaType = {}, const QVariant& = {}) const override
    {
        const QMarginsF m = value.value<QMarginsF>();
        return QVector4D(float(m.left()), float(m.top()), float(m.right()), float(m.bottom()));
    }
};

} // namespace vanrik

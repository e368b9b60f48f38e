#pragma once

#include "app/converters/ConverterValues.h"
#include "app/converters/IValueConverter.h"

#include <QPointF>
#include <QVector2D>

namespace vanrik {

// A 2-D vector as a point, for point targets only.
class Vector2PointConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, QMetaType targetType = {}, const QVariant& = {}) const override
    {
        if (targetType != QMetaType::fromType<QPointF>())
            throw InvalidOperationError(QStringLiteral("The target must be a point"));
        const auto v = ConverterValues::As<QVector2D>(value);
        if (!v)
            throw InvalidOperationError(QStringLiteral("The value must be a Vector2"));
        return QPointF(v->x(), v->y());
    }
    QVariant ConvertBack(const QVariant&, QMetaType = {}, const QVariant& = {}) const override
    {
        ConverterValues::NotSupported();
    }
};

} // namespace vanrik

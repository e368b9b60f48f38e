#pragma once

#include <QList>
#include <QVector2D>

namespace vanrik {

class Vector2Extensions
{
public:
    // vector + (e1 + (e2 + (e3 + ...))): the additions nest to the right, which fixes the
    // single-precision rounding.
    static QVector2D Add(QVector2D vector, const QList<QVector2D>& others);
};

} // namespace vanrik

#include "utility/Vector2Extensions.h"

namespace vanrik {

namespace {
QVector2D addFrom(QVector2D vector, const QList<QVector2D>& others, qsizetype start)
{
    const qsizetype remaining = others.size() - start;
    if (remaining <= 0)
        return vector;
    if (remaining == 1)
        return vector + others[start];
    return vector + (others[start] + addFrom(others[start + 1], others, start + 2));
}
} // namespace

QVector2D Vector2Extensions::Add(QVector2D vector, const QList<QVector2D>& others)
{
    return addFrom(vector, others, 0);
}

} // namespace vanrik

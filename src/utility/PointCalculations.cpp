#include "utility/PointCalculations.h"

#include "utility/Errors.h"

namespace vanrik {

float PointCalculations::SignedArea(const QList<QVector2D>& points)
{
    float sum = 0.0f;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QVector2D& a = points[i];
        const QVector2D& b = points[i + 1];
        sum += a.x() * b.y() - a.y() * b.x();
    }
    return sum / 2.0f;
}

QVector2D PointCalculations::Center(const QList<QVector2D>& points)
{
    if (points.isEmpty())
        throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'points')"));
    QList<QVector2D> closed = points;
    const QVector2D first = points.first();
    const QVector2D last = points.last();
    if (first.x() != last.x() || first.y() != last.y())
        closed.append(first);

    float sumX = 0.0f;
    float sumY = 0.0f;
    for (qsizetype i = 0; i + 1 < closed.size(); ++i) {
        const QVector2D& a = closed[i];
        const QVector2D& b = closed[i + 1];
        const float c = a.x() * b.y() - a.y() * b.x();
        sumX += (a.x() + b.x()) * c;
        sumY += (a.y() + b.y()) * c;
    }
    const float area = SignedArea(closed);
    return QVector2D(sumX / (6.0f * area), sumY / (6.0f * area));
}

QVector2D PointCalculations::Intersection(QVector2D point1, QVector2D direction1, QVector2D point2,
                                          QVector2D direction2)
{
    const QVector2D p1 = point1;
    const QVector2D p2 = point1 + direction1;
    const QVector2D p3 = point2;
    const QVector2D p4 = point2 + direction2;
    const float d = (p1.x() - p2.x()) * (p3.y() - p4.y()) - (p1.y() - p2.y()) * (p3.x() - p4.x());
    const float u = p1.x() * p2.y() - p1.y() * p2.x();
    const float v = p3.x() * p4.y() - p3.y() * p4.x();
    const QVector2D n = u * (p3 - p4) - v * (p1 - p2);
    return QVector2D(n.x() / d, n.y() / d);
}

} // namespace vanrik

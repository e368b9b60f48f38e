#pragma once

#include <QList>
#include <QVector2D>

namespace vanrik {

class ConvexHull
{
public:
    // The hull in boundary order, starting at the smallest x (then y); collinear and duplicate
    // points are left out. With sortInPlace the input list itself is sorted. An empty list fails
    // with ArgumentOutOfRangeError; a single point gives an empty hull.
    static QList<QVector2D> ComputeConvexHull(QList<QVector2D>& points, bool sortInPlace);
    static QList<QVector2D> ComputeConvexHull(const QList<QVector2D>& points);
};

} // namespace vanrik

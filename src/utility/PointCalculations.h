#pragma once

#include <QList>
#include <QVector2D>

namespace vanrik {

// Polygon and line calculations in single precision.
class PointCalculations
{
public:
    // Half the sum of the cross products of consecutive points in list order; the pair
    // (last, first) is not added, so pass a closed list.
    static float SignedArea(const QList<QVector2D>& points);

    // The area centroid; an open polygon is closed first. Fails with ArgumentOutOfRangeError on an
    // empty list; a polygon without area gives non-finite coordinates.
    static QVector2D Center(const QList<QVector2D>& points);

    // The intersection of the line through point1 along direction1 with the line through point2
    // along direction2; parallel lines give non-finite coordinates.
    static QVector2D Intersection(QVector2D point1, QVector2D direction1, QVector2D point2, QVector2D direction2);
};

} // namespace vanrik

#include "utility/ConvexHull.h"

#include "utility/Errors.h"

#include <algorithm>
#include <deque>

namespace vanrik {

namespace {
float cross(QVector2D a, QVector2D b)
{
    return a.x() * b.y() - a.y() * b.x();
}

QList<QVector2D> hullOfSorted(const QList<QVector2D>& sorted)
{
    // Monotone chain grown from both ends of one list, walking the sorted points backwards.
    std::deque<QVector2D> hull;
    int back = 0;
    int front = 0;
    for (qsizetype i = sorted.size() - 1; i >= 0; --i) {
        const QVector2D p = sorted[i];
        while (back >= 2) {
            const QVector2D l = hull[hull.size() - 1];
            const QVector2D k = hull[hull.size() - 2];
            if (cross(l - k, p - l) >= 0.0f) {
                hull.pop_back();
                --back;
            } else {
                break;
            }
        }
        hull.push_back(p);
        ++back;
        while (front >= 2) {
            const QVector2D f = hull[0];
            const QVector2D g = hull[1];
            if (cross(f - g, p - f) <= 0.0f) {
                hull.pop_front();
                --front;
            } else {
                break;
            }
        }
        if (front != 0)
            hull.push_front(p);
        ++front;
    }
    if (hull.empty())
        throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'points')"));
    hull.pop_back(); // the copy of the first point
    return QList<QVector2D>(hull.begin(), hull.end());
}

void sortPoints(QList<QVector2D>& points)
{
    std::stable_sort(points.begin(), points.end(), [](const QVector2D& a, const QVector2D& b) {
        if (a.x() != b.x())
            return a.x() < b.x();
        return a.y() < b.y();
    });
}
} // namespace

QList<QVector2D> ConvexHull::ComputeConvexHull(QList<QVector2D>& points, bool sortInPlace)
{
    if (sortInPlace) {
        sortPoints(points);
        return hullOfSorted(points);
    }
    return ComputeConvexHull(std::as_const(points));
}

QList<QVector2D> ConvexHull::ComputeConvexHull(const QList<QVector2D>& points)
{
    QList<QVector2D> copy = points;
    sortPoints(copy);
    return hullOfSorted(copy);
}

} // namespace vanrik

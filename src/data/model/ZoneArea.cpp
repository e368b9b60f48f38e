#include "data/model/ZoneArea.h"

#include "data/model/Floor.h"
#include "utility/Errors.h"
#include "utility/PointCalculations.h"
#include "utility/TLine.h"

#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

bool sameOrBothNaN(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Far enough outside every plan that a segment to it crosses the polygon's boundary an odd
// number of times exactly when its start lies inside.
const QVector2D kFarPoint(1000000.0f, 10000000.0f);

// The box around the points, widened by the margin; a point outside it is neither inside the
// polygon nor near an edge. A load tests every element against every zone of its floor, and nearly
// all of those tests end here. NaN never counts as outside.
ZoneArea::Reach reachOf(const QList<QVector2D>& points, const QVector2D& origin, float margin)
{
    float minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QVector2D& point : points) {
        minX = std::min(minX, point.x());
        maxX = std::max(maxX, point.x());
        minY = std::min(minY, point.y());
        maxY = std::max(maxY, point.y());
    }
    return {origin, minX - margin, maxX + margin, minY - margin, maxY + margin};
}

// Wide enough that rounding in the exact tests never matters.
constexpr float kBoxMargin = 2 * ZoneArea::kEdgeDistance;

} // namespace

ZoneArea::ZoneArea(const std::shared_ptr<vanrik::Floor>& floor, const QVector2D& originStorage)
    : m_floor(floor), m_originStorage(originStorage)
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("f"));
}

std::shared_ptr<vanrik::Floor> ZoneArea::requireFloor() const
{
    auto floor = m_floor.lock();
    if (!floor)
        throw InvalidOperationError(QStringLiteral("The zone area's floor is gone."));
    return floor;
}

QVector2D ZoneArea::toStorage(const QVector2D& canvasPoint) const
{
    return requireFloor()->ScreenToStorage(canvasPoint);
}

void ZoneArea::SetOriginStorage(const QVector2D& value)
{
    const bool changed = !(sameOrBothNaN(m_originStorage.x(), value.x()) && sameOrBothNaN(m_originStorage.y(), value.y()));
    m_originStorage = value;
    if (changed)
        OnPropertyChanged(OriginProperty);
    OnPropertyChanged(OriginXProperty);
    OnPropertyChanged(OriginYProperty);
}

QVector2D ZoneArea::Origin() const
{
    return requireFloor()->StorageToCanvas(m_originStorage);
}

void ZoneArea::SetOrigin(const QVector2D& canvasPoint)
{
    SetOriginStorage(toStorage(canvasPoint));
}

void ZoneArea::SetManualZonePositionStorage(const std::optional<QVector2D>& value)
{
    if (!propertyEquals(m_manualZonePositionStorage, value))
        m_manualZonePositionStorage = value;
    OnPropertyChanged(ManualZonePositionProperty);
}

std::optional<QVector2D> ZoneArea::ManualZonePosition() const
{
    if (!m_manualZonePositionStorage)
        return std::nullopt;
    return requireFloor()->StorageToCanvas(*m_manualZonePositionStorage);
}

void ZoneArea::SetManualZonePosition(const std::optional<QVector2D>& canvasPoint)
{
    SetManualZonePositionStorage(canvasPoint ? std::optional<QVector2D>(toStorage(*canvasPoint)) : std::nullopt);
}

void ZoneArea::SetLabelAlwaysHidden(bool value)
{
    Set(m_labelAlwaysHidden, value, LabelAlwaysHiddenProperty);
}

QList<QVector2D> ZoneArea::GetPoints() const
{
    const auto floor = requireFloor();
    QList<QVector2D> result;
    result.reserve(m_points.size());
    for (const QVector2D& p : m_points)
        result.append(floor->StorageToCanvas(p));
    return result;
}

void ZoneArea::UpdatePoints(const QList<QVector2D>& canvasPoints)
{
    const auto floor = requireFloor();
    QList<QVector2D> points;
    points.reserve(canvasPoints.size());
    for (const QVector2D& p : canvasPoints)
        points.append(floor->ScreenToStorage(p));
    m_points = std::move(points);
    AreaChanged.emit();
}

void ZoneArea::SetPoints(const QList<QVector2D>& collection)
{
    m_points = collection;
}

float ZoneArea::GetArea() const
{
    const qsizetype n = m_points.size();
    if (n < 3)
        return 0.0f;
    float sum = 0.0f;
    for (qsizetype i = 0; i < n; ++i) {
        const QVector2D& a = m_points[i];
        const QVector2D& b = m_points[(i + 1) % n];
        const float cross = a.x() * b.y() - a.y() * b.x();
        sum += cross;
    }
    return std::fabs(sum) / 2.0f;
}

bool ZoneArea::IsInside(const QVector2D& canvasPoint) const
{
    const qsizetype n = m_points.size();
    if (n < 3)
        return false;
    const QVector2D p = toStorage(canvasPoint);
    if (!reachOf(m_points, m_originStorage, kBoxMargin).Holds(p))
        return false;
    const TLine ray(p, kFarPoint);
    int crossings = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const TLine edge(m_originStorage + m_points[i], m_originStorage + m_points[(i + 1) % n]);
        if (edge.Intersects(ray).first)
            ++crossings;
    }
    return crossings % 2 == 1;
}

bool ZoneArea::IsCloseToEdge(const QVector2D& canvasPoint) const
{
    const qsizetype n = m_points.size();
    if (n == 0)
        return false;
    const QVector2D p = toStorage(canvasPoint);
    if (!reachOf(m_points, m_originStorage, kBoxMargin).Holds(p))
        return false;
    const QVector2D q = p - m_originStorage;
    for (qsizetype i = 0; i < n; ++i) {
        const QVector2D a = m_points[i];
        const QVector2D d = m_points[(i + 1) % n] - a;
        if (d.x() == 0.0f && d.y() == 0.0f)
            continue;
        const QVector2D foot = PointCalculations::Intersection(a, d, q, QVector2D(-d.y(), d.x()));
        const float tx = d.x() != 0.0f ? (foot.x() - a.x()) / d.x() : 0.0f;
        const float ty = d.y() != 0.0f ? (foot.y() - a.y()) / d.y() : 0.0f;
        if (tx >= 0.0f && tx <= 1.0f && ty >= 0.0f && ty <= 1.0f && q.distanceToPoint(foot) < kEdgeDistance)
            return true;
    }
    return false;
}

std::optional<ZoneArea::Reach> ZoneArea::GetReach() const
{
    if (m_points.isEmpty())
        return std::nullopt;
    return reachOf(m_points, m_originStorage, kBoxMargin);
}

} // namespace vanrik

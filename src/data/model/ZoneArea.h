#pragma once

#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QList>
#include <QVector2D>
#include <memory>
#include <optional>

namespace vanrik {

class Floor;

// One polygon of a zone on one floor. The polygon's points are storage coordinates relative to
// OriginStorage, in drawing order, closed from the last point back to the first. Canvas-unit
// members convert through the floor's matrix.
class ZoneArea : public ViewModelBase
{
public:
    static constexpr QStringView OriginProperty = u"Origin";
    static constexpr QStringView OriginXProperty = u"OriginX";
    static constexpr QStringView OriginYProperty = u"OriginY";
    static constexpr QStringView ManualZonePositionProperty = u"ManualZonePosition";
    static constexpr QStringView LabelAlwaysHiddenProperty = u"LabelAlwaysHidden";
    // Edge closeness, in storage units.
    static constexpr float kEdgeDistance = 20.0f;

    ZoneArea(const std::shared_ptr<vanrik::Floor>& floor, const QVector2D& originStorage);

    std::optional<qint64> Id() const noexcept { return m_id; }
    void SetId(std::optional<qint64> id) noexcept { m_id = id; }

    // The area's floor; null once the floor is gone.
    std::shared_ptr<vanrik::Floor> Floor() const { return m_floor.lock(); }

    QVector2D OriginStorage() const noexcept { return m_originStorage; }
    void SetOriginStorage(const QVector2D& value);
    QVector2D Origin() const;
    void SetOrigin(const QVector2D& canvasPoint);
    float OriginX() const { return Origin().x(); }
    float OriginY() const { return Origin().y(); }

    const std::optional<QVector2D>& ManualZonePositionStorage() const noexcept { return m_manualZonePositionStorage; }
    void SetManualZonePositionStorage(const std::optional<QVector2D>& value);
    std::optional<QVector2D> ManualZonePosition() const;
    void SetManualZonePosition(const std::optional<QVector2D>& canvasPoint);

    bool LabelAlwaysHidden() const noexcept { return m_labelAlwaysHidden; }
    void SetLabelAlwaysHidden(bool value);

    // The stored polygon: storage units relative to the origin.
    const QList<QVector2D>& StoragePoints() const noexcept { return m_points; }
    // The polygon in canvas units.
    QList<QVector2D> GetPoints() const;
    // Replaces the polygon from canvas points and raises AreaChanged.
    void UpdatePoints(const QList<QVector2D>& canvasPoints);
    // Replaces the polygon by storage points; raises nothing (restore and clone).
    void SetPoints(const QList<QVector2D>& collection);

    // Square storage units; 0 below three points.
    float GetArea() const;
    // Whether the canvas point lies inside the polygon (odd count of edge crossings).
    bool IsInside(const QVector2D& canvasPoint) const;
    // Whether the canvas point's perpendicular foot lies on an edge closer than kEdgeDistance.
    bool IsCloseToEdge(const QVector2D& canvasPoint) const;

    // Where a storage point (of the area's floor) may lie inside the polygon or within edge reach:
    // for a point outside this box IsInside and IsCloseToEdge are both false. For testing many
    // points against one area.
    struct Reach
    {
        QVector2D origin;
        // Relative to the origin.
        float left, right, top, bottom;

        bool Holds(const QVector2D& storagePoint) const
        {
            const QVector2D q = storagePoint - origin;
            return !(q.x() < left || q.x() > right || q.y() < top || q.y() > bottom);
        }
    };
    // None without a polygon (such an area holds and touches nothing).
    std::optional<Reach> GetReach() const;

    Signal<> AreaChanged;

private:
    std::shared_ptr<vanrik::Floor> requireFloor() const;
    QVector2D toStorage(const QVector2D& canvasPoint) const;

    std::optional<qint64> m_id;
    std::weak_ptr<vanrik::Floor> m_floor;
    QVector2D m_originStorage;
    std::optional<QVector2D> m_manualZonePositionStorage;
    bool m_labelAlwaysHidden = false;
    QList<QVector2D> m_points;
};

} // namespace vanrik

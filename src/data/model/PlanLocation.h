#pragma once

#include <QString>
#include <QVector2D>
#include <memory>
#include <optional>

namespace vanrik {

class Floor;

// A point on a floor in both coordinate systems. Immutable; equal when it names the same floor
// object and both coordinates are equal.
class PlanLocation
{
public:
    PlanLocation(std::shared_ptr<vanrik::Floor> floor, const QVector2D& screenCoordinate,
                 const QVector2D& storageCoordinate);

    const std::shared_ptr<vanrik::Floor>& Floor() const noexcept { return m_floor; }
    // Canvas units.
    QVector2D ScreenCoordinate() const noexcept { return m_screenCoordinate; }
    // Pixels of the floor's plan image.
    QVector2D StorageCoordinate() const noexcept { return m_storageCoordinate; }
    // The floor's row id.
    std::optional<qint64> FloorId() const;

    // For diagnostics only.
    QString ToString() const;

    friend bool operator==(const PlanLocation& a, const PlanLocation& b) noexcept
    {
        return a.m_floor == b.m_floor && a.m_screenCoordinate == b.m_screenCoordinate
            && a.m_storageCoordinate == b.m_storageCoordinate;
    }
    friend bool operator!=(const PlanLocation& a, const PlanLocation& b) noexcept { return !(a == b); }

private:
    std::shared_ptr<vanrik::Floor> m_floor;
    QVector2D m_screenCoordinate;
    QVector2D m_storageCoordinate;
};

} // namespace vanrik

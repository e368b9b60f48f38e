#include "data/model/PlanLocation.h"

#include "data/model/Floor.h"
#include "utility/DotNetFormat.h"

namespace vanrik {

namespace {

QString vectorText(const QVector2D& v)
{
    return QStringLiteral("<%1, %2>").arg(DotNetFormat::formatSingle(v.x()), DotNetFormat::formatSingle(v.y()));
}

} // namespace

PlanLocation::PlanLocation(std::shared_ptr<vanrik::Floor> floor, const QVector2D& screenCoordinate,
                           const QVector2D& storageCoordinate)
    : m_floor(std::move(floor)), m_screenCoordinate(screenCoordinate), m_storageCoordinate(storageCoordinate)
{
}

std::optional<qint64> PlanLocation::FloorId() const
{
    return m_floor ? m_floor->Id() : std::nullopt;
}

QString PlanLocation::ToString() const
{
    const auto id = FloorId();
    return QStringLiteral("PlanLocation { Floor = %1, ScreenCoordinate = %2, StorageCoordinate = %3, FloorId = %4 }")
        .arg(m_floor ? m_floor->Name() : QString(), vectorText(m_screenCoordinate), vectorText(m_storageCoordinate),
             id ? QString::number(*id) : QString());
}

} // namespace vanrik

#include "data/model/PlanFlag.h"

#include "data/model/Floor.h"
#include "data/model/PrimaryImageLoader.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/IZoneRepository.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <algorithm>
#include <vector>

namespace vanrik {

PlanFlag::PlanFlag(const std::shared_ptr<IClock>& clock)
    : m_created((clock ? clock : systemClock())->utcNow())
{
}

void PlanFlag::setStoragePosition(const QVector2D& value)
{
    // Exact comparison of both coordinates.
    if (m_storagePosition.x() == value.x() && m_storagePosition.y() == value.y())
        return;
    m_storagePosition = value;
    OnPropertyChanged(StoragePositionProperty);
}

QVector2D PlanFlag::GetPosition(const vanrik::Floor* floor) const
{
    if (!floor)
        throw ArgumentNullError(QStringLiteral("floor"));
    if (floor != m_floor.get())
        throw KeyNotFoundError(QStringLiteral("Flag is not on this floor."));
    return m_storagePosition;
}

void PlanFlag::UpdateZones(IZoneRepository* zoneRepo)
{
    if (!zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_floor)
        return;
    const vanrik::Floor* floor = m_floor.get();
    const QVector2D canvasPoint = m_floor->StorageToCanvas(m_storagePosition);
    std::vector<std::shared_ptr<Zone>> result;
    for (const auto& zone : zoneRepo->GetList(floor)) {
        if (!zone || std::find(result.begin(), result.end(), zone) != result.end())
            continue;
        bool counts = zone->IsInside(canvasPoint, floor);
        if (!counts && zone->IsOnFloor(floor)) {
            const auto areas = zone->GetZoneAreas(floor);
            counts = std::any_of(areas.begin(), areas.end(),
                                 [&](const auto& area) { return area->IsCloseToEdge(canvasPoint); });
        }
        if (counts)
            result.push_back(zone);
    }
    if (result == m_zones.items())
        return;
    m_zones.Clear();
    for (const auto& zone : result)
        m_zones.Add(zone);
}

QCoro::Task<void> PlanFlag::LoadPrimaryImage(IAttachmentRepository* attachRepo)
{
    if (m_primaryImageLoaded || !m_planFlagId)
        co_return;
    if (!attachRepo)
        throw ArgumentNullError(QStringLiteral("attachRepo"));
    auto image = co_await PrimaryImageLoader::Load(*attachRepo, *m_planFlagId, AttachmentType::Flag);
    if (image)
        setPrimaryImage(std::move(*image));
    m_primaryImageLoaded = true;
}

QString PlanFlag::Name() const
{
    return Resources::Text(u"PlanFlag_NameFormat");
}

QList<std::shared_ptr<vanrik::Floor>> PlanFlag::GetFloors() const
{
    if (!m_floor)
        return {};
    return {m_floor};
}

} // namespace vanrik

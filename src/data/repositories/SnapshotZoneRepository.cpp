#include "data/repositories/SnapshotZoneRepository.h"

#include "data/model/Zone.h"
#include "data/repositories/ModelSnapshot.h"

namespace vanrik {

SnapshotZoneRepository::SnapshotZoneRepository(QList<std::shared_ptr<Zone>> zones, QList<std::shared_ptr<Zone>> deleted)
    : m_zones(std::move(zones)), m_deleted(std::move(deleted))
{
}

SnapshotZoneRepository::~SnapshotZoneRepository() = default;

QList<std::shared_ptr<Zone>> SnapshotZoneRepository::GetList(const Floor* floor) const
{
    if (!floor)
        return m_zones;
    QList<std::shared_ptr<Zone>> onFloor;
    for (const auto& zone : m_zones)
        if (zone->IsOnFloor(floor))
            onFloor.append(zone);
    return onFloor;
}

std::shared_ptr<Zone> SnapshotZoneRepository::GetById(qint64 id) const
{
    for (const auto& zone : m_zones)
        if (zone->Id() == id)
            return zone;
    return nullptr;
}

QCoro::Task<void> SnapshotZoneRepository::RestoreZones(const QList<std::shared_ptr<Floor>>&)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotZoneRepository::AddZone(std::shared_ptr<Zone>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotZoneRepository::SoftDeleteZone(std::shared_ptr<Zone>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotZoneRepository::UndeleteZone(std::shared_ptr<Zone>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotZoneRepository::RestoreLastDeletedZone()
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotZoneRepository::Remove(std::shared_ptr<Zone>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotZoneRepository::DeleteZonesOnFloor(const Floor*)
{
    throw ModelSnapshot::Refusal();
}

void SnapshotZoneRepository::AttachZone(const std::shared_ptr<Zone>&)
{
    throw ModelSnapshot::Refusal();
}

void SnapshotZoneRepository::DetachZone(const std::shared_ptr<Zone>&)
{
    throw ModelSnapshot::Refusal();
}

} // namespace vanrik

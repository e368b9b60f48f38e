#pragma once

#include "data/repositories/IZoneRepository.h"

namespace vanrik {

// The zones of a snapshot of the model (ModelSnapshot): those that are not deleted, in the order the model's
// repository listed them, and the deleted ones; read only, every change is refused.
class SnapshotZoneRepository final : public IZoneRepository
{
public:
    SnapshotZoneRepository(QList<std::shared_ptr<Zone>> zones, QList<std::shared_ptr<Zone>> deleted);
    ~SnapshotZoneRepository() override;

    QList<std::shared_ptr<Zone>> GetList(const Floor* floor) const override;
    std::shared_ptr<Zone> GetById(qint64 id) const override;
    QList<std::shared_ptr<Zone>> DeletedZones() const override { return m_deleted; }

    QCoro::Task<void> RestoreZones(const QList<std::shared_ptr<Floor>>& floors) override;
    QCoro::Task<void> AddZone(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> SoftDeleteZone(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> UndeleteZone(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> RestoreLastDeletedZone() override;
    QCoro::Task<void> Remove(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> DeleteZonesOnFloor(const Floor* floor) override;
    void AttachZone(const std::shared_ptr<Zone>& zone) override;
    void DetachZone(const std::shared_ptr<Zone>& zone) override;

private:
    QList<std::shared_ptr<Zone>> m_zones;
    QList<std::shared_ptr<Zone>> m_deleted;
};

} // namespace vanrik

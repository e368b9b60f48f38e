#pragma once

#include "data/database/IZoneDatabaseService.h"
#include "data/repositories/IZoneRepository.h"
#include "utility/IClock.h"
#include "utility/collections/ConcurrentHashSet.h"

#include <unordered_map>
#include <vector>

namespace vanrik {

// The in-memory store of the open project's zones. Zones that are not deleted are attached: the
// repository writes them through on NeedsSaving and forwards their position and element events.
// Mutating operations and events run on the caller's (UI) thread; the store may be read anywhere.
class ZoneRepository : public IZoneRepository
{
public:
    explicit ZoneRepository(std::shared_ptr<IZoneDatabaseService> zoneDatabaseService,
                            std::shared_ptr<IClock> clock = nullptr);
    ~ZoneRepository() override;

    QCoro::Task<void> RestoreZones(const QList<std::shared_ptr<Floor>>& floors) override;
    QCoro::Task<void> AddZone(std::shared_ptr<Zone> zone) override;
    QList<std::shared_ptr<Zone>> GetList(const Floor* floor) const override;
    std::shared_ptr<Zone> GetById(qint64 id) const override;
    QList<std::shared_ptr<Zone>> DeletedZones() const override;
    QCoro::Task<void> SoftDeleteZone(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> UndeleteZone(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> RestoreLastDeletedZone() override;
    QCoro::Task<void> Remove(std::shared_ptr<Zone> zone) override;
    QCoro::Task<void> CombineZones(std::shared_ptr<Zone> target, QList<std::shared_ptr<Zone>> merged) override;
    QCoro::Task<void> DeleteZonesOnFloor(const Floor* floor) override;
    void AttachZone(const std::shared_ptr<Zone>& zone) override;
    void DetachZone(const std::shared_ptr<Zone>& zone) override;

private:
    void ZoneNeedsSaving(const std::weak_ptr<Zone>& sender);
    // Stores a zone that has no row yet (nothing for one already stored).
    QCoro::Task<void> InsertNewZone(std::shared_ptr<Zone> zone);

    std::shared_ptr<IZoneDatabaseService> m_service;
    std::shared_ptr<IClock> m_clock;
    ConcurrentHashSet<std::shared_ptr<Zone>> m_store;
    std::unordered_map<const Zone*, std::vector<ScopedConnection>> m_attached;
    // Set while a zone is put back to what the file holds.
    std::shared_ptr<bool> m_showingStored = std::make_shared<bool>(false);
    // Off once the repository is gone: a write that ends after it touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik

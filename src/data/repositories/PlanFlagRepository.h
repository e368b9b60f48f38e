#pragma once

#include "data/database/IPlanFlagDatabaseService.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "utility/collections/ConcurrentHashSet.h"

#include <map>
#include <memory>

namespace vanrik {

class IZoneRepository;

class PlanFlagRepository final : public IPlanFlagRepository
{
public:
    // Without a zone repository new flags get no zones.
    PlanFlagRepository(std::shared_ptr<IPlanFlagDatabaseService> planFlagDatabaseService,
                       std::shared_ptr<IZoneRepository> zoneRepository);

    QCoro::Task<std::shared_ptr<PlanFlag>> AddNewFlag(QVector2D position, std::shared_ptr<Floor> floor) override;
    QCoro::Task<void> AddPlanFlag(std::shared_ptr<PlanFlag> f) override;
    QCoro::Task<void> Remove(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<void> UpdatePlanFlag(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<void> RestorePlanFlags(QList<std::shared_ptr<Floor>> floors) override;
    void AttachFlag(const std::shared_ptr<PlanFlag>& flag) override;
    void DetachFlag(const std::shared_ptr<PlanFlag>& flag) override;
    std::shared_ptr<PlanFlag> GetFlagById(std::optional<qint64> id) const override;
    std::vector<std::shared_ptr<PlanFlag>> GetFlagsOnFloor(const Floor* floor) const override;

private:
    // Stores a flag that has no row yet (nothing for one already stored).
    QCoro::Task<void> InsertNewFlag(std::shared_ptr<PlanFlag> flag);

    std::shared_ptr<IPlanFlagDatabaseService> m_service;
    std::shared_ptr<IZoneRepository> m_zoneRepository;
    ConcurrentHashSet<std::shared_ptr<PlanFlag>> m_flags;
    // The relay subscription of each attached flag (touched on the owning thread only).
    std::map<const PlanFlag*, ScopedConnection> m_relays;
};

} // namespace vanrik

#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IPlanFlagDatabaseService.h"
#include "utility/IClock.h"

#include <memory>

namespace vanrik {

class PlanFlagDatabaseService final : public GenericDatabaseService, public IPlanFlagDatabaseService
{
public:
    explicit PlanFlagDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<IClock> clock = systemClock());

    QCoro::Task<std::vector<std::shared_ptr<PlanFlag>>> RestorePlanFlags(QList<std::shared_ptr<Floor>> floors) override;
    QCoro::Task<void> InsertPlanFlag(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<void> UpdatePlanFlag(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<void> DeletePlanFlag(std::shared_ptr<PlanFlag> flag) override;

private:
    std::shared_ptr<IClock> m_clock;
};

} // namespace vanrik

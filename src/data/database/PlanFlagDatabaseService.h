#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IPlanFlagDatabaseService.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class PlanFlagDatabaseService final : public GenericDatabaseService, public IPlanFlagDatabaseService
{
public:
    // logger null: nothing is logged.
    explicit PlanFlagDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<IClock> clock = systemClock(),
                                     std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<std::vector<std::shared_ptr<PlanFlag>>> RestorePlanFlags(QList<std::shared_ptr<Floor>> floors) override;
    QCoro::Task<void> InsertPlanFlag(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<void> UpdatePlanFlag(std::shared_ptr<PlanFlag> flag) override;
    QCoro::Task<void> DeletePlanFlag(std::shared_ptr<PlanFlag> flag) override;
    void ShowStored(PlanFlag& flag, const std::function<std::shared_ptr<Floor>(qint64)>& floorWithId) override;

private:
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik

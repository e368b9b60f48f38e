#pragma once

#include <QCoroTask>
#include <functional>
#include <QList>
#include <memory>
#include <vector>

namespace vanrik {

class Floor;
class PlanFlag;

// Stores the plan flags of the open project in the table PlanFlags. The plan flag repository calls it
// explicitly; it listens to nothing. Statements run on the calling thread.
class IPlanFlagDatabaseService
{
public:
    virtual ~IPlanFlagDatabaseService() = default;

    // Every flag on one of the given floors, soft-deleted ones included, oldest first. Rows of other floors are
    // skipped and stay in the file.
    virtual QCoro::Task<std::vector<std::shared_ptr<PlanFlag>>> RestorePlanFlags(QList<std::shared_ptr<Floor>> floors) = 0;
    // Inserts the flag and gives it the new row id.
    virtual QCoro::Task<void> InsertPlanFlag(std::shared_ptr<PlanFlag> flag) = 0;
    // Writes floor, position and deletion time (never the creation time).
    virtual QCoro::Task<void> UpdatePlanFlag(std::shared_ptr<PlanFlag> flag) = 0;
    // The final delete; a flag without id is left alone.
    virtual QCoro::Task<void> DeletePlanFlag(std::shared_ptr<PlanFlag> flag) = 0;
    // After a refused write: sets position, deletion time and floor (the one floorWithId gives for the stored id;
    // the flag's own where it gives none) back to what the file holds; writes nothing.
    virtual void ShowStored(PlanFlag& flag, const std::function<std::shared_ptr<Floor>(qint64)>& floorWithId)
    {
        (void)flag;
        (void)floorWithId;
    }
};

} // namespace vanrik

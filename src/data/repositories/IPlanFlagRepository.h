#pragma once

#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVector2D>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class Floor;
class PlanFlag;

struct PlanFlagChangedEventArgs
{
    std::shared_ptr<PlanFlag> Flag;
    QString PropertyName;
};

// The plan flags of the open project. A flag is visible while it has no deletion time: only visible flags are
// announced, relayed, found by id and listed; soft-deleted ones stay in the repository silently.
class IPlanFlagRepository
{
public:
    using FlagChange = CollectionChange<std::shared_ptr<PlanFlag>>;

    virtual ~IPlanFlagRepository() = default;

    // One notification per flag that becomes visible (add) or is removed (remove); index -1.
    Signal<const FlagChange&> FlagAddedOrRemoved;
    // Every property change of an attached flag.
    Signal<const PlanFlagChangedEventArgs&> OnFlagChanged;

    // Places a new flag at a canvas position of the floor and stores it.
    virtual QCoro::Task<std::shared_ptr<PlanFlag>> AddNewFlag(QVector2D position, std::shared_ptr<Floor> floor) = 0;
    // Takes the flag in (announcing a visible one) and inserts a flag without id.
    virtual QCoro::Task<void> AddPlanFlag(std::shared_ptr<PlanFlag> f) = 0;
    // Takes the flag out, announces the removal, then deletes its row for good.
    virtual QCoro::Task<void> Remove(std::shared_ptr<PlanFlag> flag) = 0;
    // Stores the flag's floor, position and deletion time; property changes alone write nothing.
    virtual QCoro::Task<void> UpdatePlanFlag(std::shared_ptr<PlanFlag> flag) = 0;
    virtual QCoro::Task<void> RestorePlanFlags(QList<std::shared_ptr<Floor>> floors) = 0;
    virtual void AttachFlag(const std::shared_ptr<PlanFlag>& flag) = 0;
    virtual void DetachFlag(const std::shared_ptr<PlanFlag>& flag) = 0;
    // The visible flag with that id, or null (also for no id).
    virtual std::shared_ptr<PlanFlag> GetFlagById(std::optional<qint64> id) const = 0;
    // The visible flags, of one floor when one is given.
    virtual std::vector<std::shared_ptr<PlanFlag>> GetFlagsOnFloor(const Floor* floor) const = 0;
};

} // namespace vanrik

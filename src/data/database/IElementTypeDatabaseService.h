#pragma once

#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "sqlite/IDatabase.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <memory>

namespace vanrik {

// Reads and writes the element types and actuator categories of the open project file. Types are never
// deleted (they are hidden); categories are. `callerHoldsTransaction`: the caller has opened the write
// transaction and will end it, so the operation opens and commits none of its own.
class IElementTypeDatabaseService
{
public:
    using CategoryMap = QHash<qint64, std::shared_ptr<ActorCategory>>;

    virtual ~IElementTypeDatabaseService() = default;

    // The project database, for callers that run several inserts in one transaction of their own.
    virtual IDatabase& Database() const = 0;
    // True when the project file is open read-only: types given to a read-only project stay in memory.
    virtual bool IsReadOnly() const { return false; }

    // Whether the file holds any sensor (actuator) type.
    virtual bool HasSensortypes() = 0;
    virtual bool HasActortypes() = 0;

    // Ordered by SortIndex.
    virtual QCoro::Task<QList<std::shared_ptr<ActorCategory>>> GetAllActorCategories() = 0;
    // Each type's category is looked up in the map; a type whose row names no category, or one the map does
    // not hold, is loaded without category.
    virtual QCoro::Task<QList<std::shared_ptr<Actortype>>> GetAllActortypes(CategoryMap actorCategories) = 0;
    virtual QCoro::Task<QList<std::shared_ptr<Sensortype>>> GetAllSensortypes() = 0;

    virtual QCoro::Task<void> InsertActorCategory(std::shared_ptr<ActorCategory> ac, bool callerHoldsTransaction) = 0;
    virtual QCoro::Task<void> UpdateActuatorCategory(std::shared_ptr<ActorCategory> ac) = 0;
    virtual QCoro::Task<void> DeleteActorCategory(std::shared_ptr<ActorCategory> actorCategory) = 0;

    virtual QCoro::Task<void> InsertActortype(std::shared_ptr<Actortype> a, bool callerHoldsTransaction) = 0;
    virtual QCoro::Task<void> InsertSensortype(std::shared_ptr<Sensortype> a, bool callerHoldsTransaction) = 0;
    virtual QCoro::Task<void> Update(std::shared_ptr<Actortype> actortype) = 0;
    virtual QCoro::Task<void> Update(std::shared_ptr<Sensortype> sensortype) = 0;

    // After a refused write: sets the type's (category's) stored properties back to what its row holds, so the
    // screen shows what the file holds. An actuator type's category is looked up in the map.
    virtual void ShowStored(PlanElementType& type, const CategoryMap& categories)
    {
        (void)type;
        (void)categories;
    }
    virtual void ShowStored(ActorCategory& category) { (void)category; }
};

} // namespace vanrik

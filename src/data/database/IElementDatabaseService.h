#pragma once

#include "data/database/ElementsLeftOut.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class Actortype;
class Floor;
class IZoneRepository;
class PlanElement;
class Sensor;
class Sensortype;

// All SQL of plan elements: their rows, positions, zone links and connections. Once an element is
// loaded or inserted, its changes are written through at once; there is no save step.
class IElementDatabaseService
{
public:
    using Ptr = std::shared_ptr<PlanElement>;

    virtual ~IElementDatabaseService() = default;

    // Every stored element whose type the project has, children included, in no particular order.
    virtual QCoro::Task<std::vector<Ptr>> LoadPlanElements(std::vector<std::shared_ptr<Sensortype>> sensortypes,
                                                           std::vector<std::shared_ptr<Actortype>> actortypes,
                                                           QList<std::shared_ptr<Floor>> floors,
                                                           IZoneRepository* zoneRepo) = 0;
    // What the last LoadPlanElements left out, and why.
    virtual ElementsLeftOut LeftOutAtLoad() const { return {}; }
    // Stores a new element (row, positions and sensor/actuator row in one transaction, then a
    // sensor's connections in a second) and starts writing its changes through. An element that
    // is stored already is left alone.
    virtual QCoro::Task<void> InsertPlanElement(Ptr element) = 0;
    // Deletes the row (the schema's cascades take everything that hangs on it) and stops listening.
    virtual QCoro::Task<void> DeletePlanElement(Ptr elem) = 0;

    // Inside the caller's transaction.
    virtual void SaveLocation(const PlanElement& element, const Floor& floor) = 0;
    virtual void RemoveUnusedFloors(const PlanElement& element) = 0;
    // Makes the stored connections of the sensor equal to its set, with the fewest statements.
    virtual void UpdateRelatedElements(const Sensor& sensor) = 0;
    // Writes the connections of every given sensor as its set holds them now, in one transaction (also while write
    // through is suspended); a failure rolls the whole unit back and passes on.
    virtual QCoro::Task<void> WriteConnectionsAsOneUnit(std::vector<std::shared_ptr<Sensor>> sensors) = 0;

    virtual void AddChangedListeners(const Ptr& element) = 0;
    virtual void ReleaseChangedListeners(const PlanElement* element) = 0;

    // While set, element property changes and connection updates write nothing.
    // True for a project opened read-only: restore-time repairs then stay in memory.
    virtual bool IsReadOnly() const = 0;
    virtual bool WriteThroughSuspended() const = 0;
    virtual void setWriteThroughSuspended(bool value) = 0;

    // Connection changes made between the two are written together, as one unit, when the bundle ends.
    virtual void BeginBundledTransaction() = 0;
    virtual QCoro::Task<void> CommitBundledTransaction() = 0;
    virtual bool GroupTransactionOpen() const = 0;

    // While deferred, inserts and the writes of changes are kept (changes still get their author and time at
    // once); FlushDeferredWrites writes them all in one transaction and ends the deferral. When that unit fails,
    // nothing of it is in the file, the elements it would have inserted count as new again (no id) and the
    // failure passes on. Deferrals nest; only the outermost flush writes.
    virtual void BeginDeferredWrites() {}
    virtual QCoro::Task<void> FlushDeferredWrites() { co_return; }
    virtual bool WritesDeferred() const { return false; }

    // Ids of all rows whose trimmed name equals the trimmed name.
    virtual std::vector<qint64> GetElementIdsByName(const QString& name) = 0;
};

} // namespace vanrik

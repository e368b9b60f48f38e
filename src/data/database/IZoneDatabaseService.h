#pragma once

#include "utility/Errors.h"

#include <QCoroTask>
#include <QList>
#include <memory>

namespace vanrik {

class Floor;
class Zone;

// Stores zones (table Zones) and their areas (table Zones_Floors). Every statement runs on the
// calling thread; each write is one transaction.
class IZoneDatabaseService
{
public:
    virtual ~IZoneDatabaseService() = default;

    // Every zone row, soft-deleted ones included, with the areas whose floor is among floors.
    virtual QCoro::Task<QList<std::shared_ptr<Zone>>> RestoreZones(const QList<std::shared_ptr<Floor>>& floors) = 0;
    // Inserts the zone and all its areas and stores their new ids.
    virtual QCoro::Task<void> InsertZone(Zone* zone) = 0;
    // Rewrites the zone row and leaves exactly the zone's current areas in the file.
    virtual QCoro::Task<void> UpdateZone(Zone* zone) = 0;
    // Removes the zone row and its area rows for good.
    virtual QCoro::Task<void> DeleteZone(Zone* zone) = 0;
    // Sets the zone's values and the places of its stored areas to what the file holds, after a write of them was
    // refused.
    virtual void ShowStored(Zone&) {}
    // In one transaction: the merged zones' area rows, comments, attachments and hand-assigned element links go
    // to the target, then the merged zone rows are deleted.
    virtual QCoro::Task<void> CombineZones(Zone* target, QList<Zone*> merged)
    {
        (void)target;
        (void)merged;
        throw NotSupportedError(QStringLiteral("Not offered by this zone database service."));
    }
};

} // namespace vanrik

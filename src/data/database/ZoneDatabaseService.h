#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IZoneDatabaseService.h"
#include "utility/ILogger.h"

#include <QSet>

namespace vanrik {

class ZoneArea;

// The one reader and writer of the tables Zones and Zones_Floors. Remembers which area rows it loaded or wrote:
// rows it skipped while loading (unreadable points, floor not loaded) are never deleted by a zone's save.
class ZoneDatabaseService : public GenericDatabaseService, public IZoneDatabaseService
{
public:
    explicit ZoneDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<QList<std::shared_ptr<Zone>>> RestoreZones(const QList<std::shared_ptr<Floor>>& floors) override;
    QCoro::Task<void> InsertZone(Zone* zone) override;
    QCoro::Task<void> UpdateZone(Zone* zone) override;
    QCoro::Task<void> DeleteZone(Zone* zone) override;
    QCoro::Task<void> CombineZones(Zone* target, QList<Zone*> merged) override;

    void ShowStored(Zone& zone) override;

private:
    struct AreaRow
    {
        Floor* floor = nullptr;
        std::shared_ptr<ZoneArea> area;
    };

    // The zone's areas floor by floor, in the order of its per-floor table.
    static std::vector<AreaRow> enumerateAreas(const Zone& zone);
    static SQLiteParameters areaParameters(const Zone& zone, const AreaRow& row);
    void insertArea(const Zone& zone, const AreaRow& row, UnitRollback& rollback);
    QList<std::shared_ptr<Zone>> readZones(const QList<std::shared_ptr<Floor>>& floors);

    std::shared_ptr<ILogger> m_logger;
    QSet<qint64> m_knownAreaIds;
};

} // namespace vanrik

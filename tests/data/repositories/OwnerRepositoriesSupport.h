#pragma once

#include "data/database/IZoneDatabaseService.h"
#include "data/database/OpenProjectFile.h"
#include "data/database/PlanFlagDatabaseService.h"
#include "data/model/Floor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Zone.h"
#include "data/repositories/PlanFlagRepository.h"
#include "data/repositories/ZoneRepository.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/service/RecordingAnalytics.h"

#include <QCoreApplication>

namespace vanrik::test {

// Zones live in memory here; the comment and attachment repositories only follow their coming and going.
struct MemoryZoneService final : IZoneDatabaseService
{
    QCoro::Task<QList<std::shared_ptr<Zone>>> RestoreZones(const QList<std::shared_ptr<Floor>>&) override { co_return {}; }
    QCoro::Task<void> InsertZone(Zone*) override { co_return; }
    QCoro::Task<void> UpdateZone(Zone*) override { co_return; }
    QCoro::Task<void> DeleteZone(Zone*) override { co_return; }
};

struct PolicyTelemetry final : IVanrikTelemetry
{
    bool disabled = false;
    void TrackException(std::exception_ptr) noexcept override {}
    bool TelemetryDisabled() const override { return disabled; }
};

// A project file with one floor (id 1), a zone repository with zone 5 on it and the plan flags of the file.
struct OwnersFixture
{
    OpenProjectFile file;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Floor> floor = std::make_shared<Floor>(QStringLiteral("EG"));
    std::shared_ptr<ZoneRepository> zones = std::make_shared<ZoneRepository>(std::make_shared<MemoryZoneService>(), clock);
    std::shared_ptr<Zone> zone = std::make_shared<Zone>(QStringLiteral("Z5"));
    std::shared_ptr<PlanFlagRepository> flags = std::make_shared<PlanFlagRepository>(
        std::make_shared<PlanFlagDatabaseService>(file.db, clock), zones);
    std::shared_ptr<PolicyTelemetry> telemetry = std::make_shared<PolicyTelemetry>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

    // parent: the folder the project file is made in (the temporary folder when none is given).
    explicit OwnersFixture(const QString& parent = QString()) : file(true, parent)
    {
        file.exec(QStringLiteral("INSERT INTO Floors (Id, ShortName, SortIndex) VALUES (1, 'EG', 1);"));
        floor->SetId(1);
        zone->SetId(5);
        runSync(zones->AddZone(zone));
    }

    std::shared_ptr<PlanFlag> addFlag()
    {
        auto flag = std::make_shared<PlanFlag>(clock);
        flag->setFloor(floor);
        runSync(flags->AddPlanFlag(flag));
        return flag;
    }
};

// Lets fire-and-forget write-throughs finish.
inline void settle()
{
    settleWrites();
}

} // namespace vanrik::test

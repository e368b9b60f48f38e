#pragma once

#include "data/database/CommentDatabaseService.h"
#include "data/database/ElementFileFixture.h"
#include "data/database/FloorDatabaseService.h"
#include "data/database/PlanFlagDatabaseService.h"
#include "data/database/ProjectDatabaseService.h"
#include "data/database/TagDatabaseService.h"
#include "data/database/ZoneDatabaseService.h"
#include "data/repositories/CommentRepository.h"
#include "data/repositories/FloorRepository.h"
#include "data/repositories/PlanFlagRepository.h"
#include "data/repositories/ProjectRepository.h"
#include "data/repositories/TagRepository.h"
#include "data/repositories/ZoneRepository.h"
#include "data/service/ModelInitializationService.h"
#include "data/service/NullSemanticSearchService.h"
#include "platform/PolicySettingsService.h"
#include "utility/ManualDelay.h"

#include <QCoreApplication>

namespace vanrik::test {

// An open project file with the real repositories over it and the restore service wired the way a project scope
// wires them. Nothing is restored yet: call initialize() and restore().
struct ProjectModel
{
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2025, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc), 60);
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ProjectInfo> projectInfo = std::make_shared<ProjectInfo>();
    // No policy files: every switch at its default.
    std::shared_ptr<PolicySettingsService> policies =
        std::make_shared<PolicySettingsService>(QStringLiteral("/nonexistent/user.ini"), QStringLiteral("/nonexistent/machine.ini"));

    std::shared_ptr<ProjectDatabase> db;
    std::shared_ptr<FloorRepository> floors;
    std::shared_ptr<ElementTypeRepository> types;
    std::shared_ptr<ElementRepository> elements;
    std::shared_ptr<ZoneRepository> zones;
    std::shared_ptr<TagRepository> tags;
    std::shared_ptr<PlanFlagRepository> flags;
    std::shared_ptr<CommentRepository> comments;
    std::shared_ptr<ProjectRepository> project;
    std::shared_ptr<ModelInitializationService> service;

    // floorRepository replaces the real floor repository when given.
    explicit ProjectModel(const QString& path, const ProjectOpenOptions& options = {},
                          std::function<std::shared_ptr<FloorRepository>(std::shared_ptr<FloorDatabaseService>,
                                                                         std::shared_ptr<ILogger>,
                                                                         std::shared_ptr<IDelay>)>
                              makeFloors = {})
    {
        db = openProjectDatabase(path, logger, options);
        auto floorService = std::make_shared<FloorDatabaseService>(db, logger);
        floors = makeFloors ? makeFloors(floorService, logger, delay)
                            : std::make_shared<FloorRepository>(floorService, logger, delay);
        types = std::make_shared<ElementTypeRepository>(std::make_shared<ElementTypeDatabaseService>(db, logger));
        zones = std::make_shared<ZoneRepository>(std::make_shared<ZoneDatabaseService>(db, logger), clock);
        tags = std::make_shared<TagRepository>(std::make_shared<TagDatabaseService>(db, logger));
        elements = std::make_shared<ElementRepository>(
            std::make_shared<ElementDatabaseService>(db, login, telemetry, clock, logger), types, telemetry, projectInfo,
            zones, tags, analytics);
        flags = std::make_shared<PlanFlagRepository>(std::make_shared<PlanFlagDatabaseService>(db, clock, logger), zones);
        comments = std::make_shared<CommentRepository>(std::make_shared<CommentDatabaseService>(db, logger, clock), zones,
                                                       elements, tags, flags, logger, telemetry, analytics);
        project = std::make_shared<ProjectRepository>(std::make_shared<ProjectDatabaseService>(db, logger), policies,
                                                        analytics);
        service = std::make_shared<ModelInitializationService>(floors, types, elements, zones, tags, flags, comments,
                                                               project, std::make_shared<NullSemanticSearchService>(),
                                                               logger);
    }

    ~ProjectModel()
    {
        service.reset();
        floors->Dispose();
        db->Dispose();
    }

    void initialize(bool isNew) { runSync(service->Initialize(isNew, false)); }
    std::shared_ptr<Floor> restore(bool isNew, std::function<void(double)> progress = {})
    {
        return runSync(service->RestoreModel(std::move(progress), isNew));
    }

    // Lets fire-and-forget work (write-throughs, the warm-up) finish.
    static void settle() { settleWrites(); }

    std::vector<MemoryLogger::Entry> entries(const QString& eventName) const
    {
        std::vector<MemoryLogger::Entry> found;
        for (const auto& e : logger->entries())
            if (e.eventName == eventName)
                found.push_back(e);
        return found;
    }
};

} // namespace vanrik::test

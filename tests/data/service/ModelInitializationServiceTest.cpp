#include "data/service/ProjectModelFixture.h"

#include "utility/Errors.h"

#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <mutex>

#include <QCoroTimer>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QStringList phases(const ProjectModel& model)
{
    QStringList names;
    for (const auto& e : model.entries(QStringLiteral("LogPhase"))) {
        EXPECT_EQ(e.level, LogLevel::Debug);
        EXPECT_EQ(e.messageTemplate, QStringLiteral("RestoreModel phase '{Phase}' took {ElapsedMs}ms"));
        names << e.message.section(u'\'', 1, 1);
    }
    return names;
}

std::optional<MemoryLogger::Entry> summary(const ProjectModel& model)
{
    for (const auto& e : model.entries(QStringLiteral("LogRestoreComplete")))
        if (e.messageTemplate.startsWith(QStringLiteral("RestoreModel")))
            return e;
    return std::nullopt;
}

// Remembers what it was asked to warm up and on which thread.
struct RecordingSearch final : ISemanticSearchService
{
    std::mutex mutex;
    QStringList kinds;
    QThread* thread = nullptr;
    std::atomic<bool> done = false;

    QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem> items, std::stop_token) override
    {
        // A warm-up paces itself with timers, from its very start.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        std::lock_guard lock(mutex);
        for (const auto& item : items) {
            kinds << QStringList{"element", "system", "zone", "floor"}.at(int(item.index()));
        }
        thread = QThread::currentThread();
        done = true;
        co_return;
    }
};

} // namespace

TEST(ModelInitializationServiceTest, ExistingProjectRestoresPhasesInOrderWithoutMakingASystem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    {
        ProjectModel created(path);
        created.initialize(true);
        created.restore(true);
        created.project->Project()->setShowDetectorTypeForSensors(true);
        ProjectModel::settle();
    }

    ProjectModel model(path, {.createNew = false});
    int finished = 0;
    ScopedConnection c = model.service->ModelFinishedLoading.connect([&] { ++finished; });
    model.initialize(false);
    auto first = model.restore(false);

    ASSERT_TRUE(first);
    EXPECT_EQ(first, model.floors->AllFloors().first());
    EXPECT_TRUE(model.floors->Drawer());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(phases(model), QStringList({"RestoreTypes", "RestoreFloors", "RestoreZones", "RestorePlanFlags",
                                          "LoadElements", "RestoreTags", "LoadComments", "ModelFinishedLoading"}));
    const auto line = summary(model);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->level, LogLevel::Information);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "^RestoreModel completed in \\d+ms \\(types=\\d+ms, floors=\\d+ms, zones=\\d+ms, flags=\\d+ms, "
                    "elements=\\d+ms, tags=\\d+ms, finishedEvent=\\d+ms\\)$"))
                    .match(line->message)
                    .hasMatch())
        << line->message.toStdString();
    // Only the system the project got when it was created.
    int systems = 0;
    for (const auto& tag : model.tags->GetTags())
        systems += std::dynamic_pointer_cast<VanrikSystem>(tag) ? 1 : 0;
    EXPECT_EQ(systems, 1);
    EXPECT_TRUE(model.project->Project()->ShowDetectorTypeForSensors());
}

TEST(ModelInitializationServiceTest, NewProjectGetsItsFirstSystemAndReportsProgress)
{
    struct Case
    {
        bool withPanelType;
        const char* expectedCategory;
    };
    for (const Case& c : {Case{true, "Brandmeldeanlagen"}, Case{false, nullptr}}) {
        SCOPED_TRACE(c.withPanelType);
        QTemporaryDir dir;
        ProjectModel model(dir.filePath(QStringLiteral("New.vanrik")));
        model.initialize(true);
        if (c.withPanelType) {
            // As the catalogue loader leaves a new project: its types stored and already in the repository.
            auto other = actorType(QStringLiteral("BSK"));
            runSync(model.types->InsertActorType(other, QStringLiteral("Klappen")));
            auto panel = actorType(QStringLiteral("BMZ"));
            panel->setIdentifier(ModelInitializationService::kFireAlarmPanelTypeIdentifier);
            runSync(model.types->InsertActorType(panel, QStringLiteral("Brandmeldeanlagen")));
            model.types->setDefaultConfigLoaded(true);
        }
        std::vector<double> progress;
        model.restore(true, [&](double value) { progress.push_back(value); });

        EXPECT_EQ(phases(model).at(7), QStringLiteral("CreateInitialSystem"));
        EXPECT_EQ(phases(model).size(), 9);
        auto system = std::dynamic_pointer_cast<VanrikSystem>(model.tags->GetTag(QStringLiteral("Brandmeldeanlage")));
        ASSERT_TRUE(system);
        if (c.expectedCategory) {
            ASSERT_TRUE(system->Category());
            EXPECT_EQ(system->Category()->Name(), QString::fromLatin1(c.expectedCategory));
        } else {
            EXPECT_FALSE(system->Category());
        }
        EXPECT_FALSE(model.project->Project()->ShowDetectorTypeForSensors());

        // The floor phase reports its own fractions between the service's marks.
        ASSERT_GE(progress.size(), 3u);
        EXPECT_EQ(progress.front(), 0.1);
        EXPECT_EQ(progress[progress.size() - 2], 0.9);
        EXPECT_EQ(progress.back(), 0.95);
    }
}

TEST(ModelInitializationServiceTest, NewProjectWithoutLoadedPropertiesFails)
{
    QTemporaryDir dir;
    ProjectModel model(dir.filePath(QStringLiteral("New.vanrik")));
    try {
        model.restore(true);
        FAIL() << "no failure";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Project should be loaded at this point");
    }
}

TEST(ModelInitializationServiceTest, MissingDrawerEndsTheRestore)
{
    struct NoDrawer : FloorRepository
    {
        using FloorRepository::FloorRepository;
        std::shared_ptr<Floor> Drawer() const override { return nullptr; }
    };
    QTemporaryDir dir;
    ProjectModel model(dir.filePath(QStringLiteral("New.vanrik")), {},
                       [](auto service, auto logger, auto delay) {
                           return std::make_shared<NoDrawer>(std::move(service), std::move(logger), std::move(delay));
                       });
    model.initialize(true);
    int finished = 0;
    ScopedConnection c = model.service->ModelFinishedLoading.connect([&] { ++finished; });
    try {
        model.restore(true);
        FAIL() << "no failure";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Drawer not initialized");
    }
    EXPECT_EQ(finished, 0);
}

TEST(ModelInitializationServiceTest, SwitchingZoneOverrideOffRecomputesTheZones)
{
    QTemporaryDir dir;
    ProjectModel model(dir.filePath(QStringLiteral("New.vanrik")));
    model.initialize(true);
    auto floor = model.restore(true);
    auto zone = squareZone(floor, QStringLiteral("Z1"), 0, 0, 100);
    runSync(model.zones->AddZone(zone));
    auto type = sensorType();
    runSync(model.types->InsertSensorType(type));
    auto sensor = std::make_shared<Sensor>(type);
    sensor->initZonesManualOverride(true);
    sensor->SetPosition(floor, QVector2D(10, 10), model.zones.get());
    runSync(model.elements->AddElement(sensor, true, true));
    ASSERT_EQ(sensor->Zones().Count(), 0);

    sensor->setZonesManualOverride(false);
    ProjectModel::settle();
    EXPECT_EQ(sensor->Zones().items(), std::vector<std::shared_ptr<Zone>>{zone});
}

TEST(ModelInitializationServiceTest, DeletingAFloorDeletesItsZonesBeforeItsElements)
{
    QTemporaryDir dir;
    ProjectModel model(dir.filePath(QStringLiteral("New.vanrik")));
    model.initialize(true);
    auto first = model.restore(true);
    auto doomed = runSync(model.floors->CreateFloorBelow(QStringLiteral("OG")));
    runSync(model.zones->AddZone(squareZone(doomed, QStringLiteral("Z1"), 0, 0, 100)));
    auto type = sensorType();
    runSync(model.types->InsertSensorType(type));
    auto sensor = std::make_shared<Sensor>(type);
    sensor->SetPosition(doomed, QVector2D(10, 10), model.zones.get());
    runSync(model.elements->AddElement(sensor, true, true));
    auto staying = std::make_shared<Sensor>(type);
    staying->SetPosition(first, QVector2D(10, 10), model.zones.get());
    runSync(model.elements->AddElement(staying, true, true));

    QStringList order;
    ScopedConnection z = model.zones->ZoneAddedOrRemoved.connect([&](const IZoneRepository::ZoneChange& ch) {
        if (ch.action == CollectionChangeAction::Remove)
            order << QStringLiteral("zone");
    });
    ScopedConnection e = model.elements->Elements().CollectionChanged.connect(
        [&](const CollectionChange<PlanElement::Ptr>& ch) {
            if (ch.action == CollectionChangeAction::Remove)
                order << QStringLiteral("element");
        });
    runSync(model.floors->DeleteFloor(doomed));
    ProjectModel::settle();

    EXPECT_EQ(order, QStringList({"zone", "element"}));
    EXPECT_TRUE(model.zones->GetList(nullptr).isEmpty());
    EXPECT_EQ(model.elements->GetList(), std::vector<PlanElement::Ptr>{staying});
}

TEST(ModelInitializationServiceTest, WarmUpGetsElementsSystemsLiveZonesAndFloorsWithoutBeingAwaited)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plant.vanrik"));
    {
        ProjectModel created(path);
        created.initialize(true);
        auto floor = created.restore(true);
        runSync(created.zones->AddZone(squareZone(floor, QStringLiteral("Z1"), 0, 0, 100)));
        auto gone = squareZone(floor, QStringLiteral("Z2"), 0, 0, 100);
        runSync(created.zones->AddZone(gone));
        runSync(created.zones->SoftDeleteZone(gone));
        auto type = sensorType();
        runSync(created.types->InsertSensorType(type));
        for (int i = 0; i < 2; ++i) {
            auto sensor = std::make_shared<Sensor>(type);
            sensor->SetPosition(floor, QVector2D(10, 10), created.zones.get());
            runSync(created.elements->AddElement(sensor, true, true));
        }
        ProjectModel::settle();
    }
    ProjectModel model(path, {.createNew = false});
    auto search = std::make_shared<RecordingSearch>();
    ModelInitializationService service(model.floors, model.types, model.elements, model.zones, model.tags, model.flags,
                                       model.comments, model.project, search, model.logger);
    runSync(service.Initialize(false, false));
    runSync(service.RestoreModel({}, false));
    // Started, not awaited: the restore is over while the warm-up still waits for its first timer.
    EXPECT_FALSE(search->done);

    QElapsedTimer waited;
    waited.start();
    while (!search->done && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(search->done);
    std::lock_guard lock(search->mutex);
    EXPECT_EQ(search->kinds, QStringList({"element", "element", "system", "zone", "floor"}));
    // Its pacing and the descriptions belong to the user-interface thread; its own workers do the heavy part.
    EXPECT_EQ(search->thread, QThread::currentThread());
}

TEST(ModelInitializationServiceTest, ACancelEndsTheRestoreBeforeTheNextPhase)
{
    struct Case
    {
        const char* label;
        // The progress at which the cancel is asked for; none: before the restore begins.
        std::optional<double> at;
        QStringList phases;
    };
    const Case cases[] = {
        {"before the start: the types' phase is the last", std::nullopt, {"RestoreTypes"}},
        // Asked for as the floors' phase reports its end: the zones' phase never begins.
        {"during the floors' phase", 0.9, {"RestoreTypes", "RestoreFloors"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        ProjectModel model(dir.filePath(QStringLiteral("New.vanrik")));
        model.initialize(true);
        int finished = 0;
        ScopedConnection connection = model.service->ModelFinishedLoading.connect([&] { ++finished; });
        std::stop_source stop;
        if (!c.at)
            stop.request_stop();
        const auto progress = [&](double value) {
            if (c.at && value >= *c.at)
                stop.request_stop();
        };
        EXPECT_THROW(runSync(model.service->RestoreModel(progress, true, stop.get_token())), OperationCanceledError);
        EXPECT_EQ(phases(model), c.phases);
        EXPECT_EQ(finished, 0);
    }
}

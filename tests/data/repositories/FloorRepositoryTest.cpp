#include "common/TestSupport.h"
#include "data/model/FloorTiles.h"
#include "data/database/DatabaseSchema.h"
#include "data/database/FloorDatabaseService.h"
#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectFileTestSupport.h"
#include "data/model/Floor.h"
#include "data/model/PlanImages.h"
#include "data/repositories/FloorRepository.h"
#include "data/service/FloorTileCache.h"
#include "utility/Errors.h"
#include "utility/ManualDelay.h"
#include "utility/MemoryLogger.h"
#include "utility/WorkerPriority.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace vanrik::test {
namespace {

// A real project file with a floor repository over it; the preload's waits run on a manual clock.
struct FloorProject
{
    TempXdg xdg;
    QString path = xdg.file(QStringLiteral("Plant.vanrik"));
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<ProjectDatabase> db;
    std::shared_ptr<FloorDatabaseService> service;
    std::shared_ptr<FloorRepository> repo;

    FloorProject() { open(false, true); }
    ~FloorProject()
    {
        if (repo)
            repo->Dispose();
        delay->advance(std::chrono::seconds(10));  // lets a cancelled preload wind down
        repo.reset();
        db->Dispose();
    }

    void open(bool readOnly, bool createNew = false)
    {
        if (repo)
            repo->Dispose();
        if (db)
            db->Dispose();
        db = std::make_shared<ProjectDatabase>(std::make_shared<DatabaseSchema>(), logger);
        db->Configure(path, true, -1, readOnly, true, createNew, {}, QStringLiteral(".vanrik"), kProjectExtensions);
        runSync(db->Initialize());
        if (db->CreationPending())
            runSync(db->CompleteCreation());
        trackProjectDatabase(db);
        service = std::make_shared<FloorDatabaseService>(db, logger);
        repo = std::make_shared<FloorRepository>(service, logger, delay);
    }
    // What the file holds once the edits asked for so far are in it.
    QStringList rows(const QString& sql) const
    {
        if (db && db->IsOpen())
            runSync(db->WhenWritten());
        return sqliteCli(path, sql).split(u'\n', Qt::SkipEmptyParts);
    }
    void exec(const QString& statement) { db->ExecuteQueryRaw(statement); }
    QStringList names() const
    {
        QStringList names;
        for (const auto& f : repo->AllFloors())
            names.append(f->InternalName().value_or(QString()));
        return names;
    }
    bool logged(const QString& text) const { return logger->contains(text); }
};

TEST(FloorRepositoryTest, EmptyFileGetsAFirstFloorAndTheDrawer)
{
    FloorProject p;
    const auto first = runSync(p.repo->RestoreFloors());
    EXPECT_EQ(first->InternalName(), NText(QStringLiteral("EG")));
    EXPECT_EQ(p.names(), QStringList{QStringLiteral("EG")});
    ASSERT_TRUE(p.repo->Drawer());
    EXPECT_EQ(p.repo->Drawer()->SortIndex(), 99999);
    EXPECT_EQ(p.rows(QStringLiteral("SELECT ShortName || '|' || SortIndex FROM Floors ORDER BY SortIndex;")),
              QStringList({QStringLiteral("EG|1"), QStringLiteral("##vanrik-internal:Drawer|99999")}));
    EXPECT_TRUE(p.logged(QStringLiteral("loaded 1 floors")));
    EXPECT_TRUE(p.logged(QStringLiteral("Memory [after RestoreFloors]")));

    // Opened again: the drawer row is the drawer, not a floor.
    p.open(false);
    runSync(p.repo->RestoreFloors());
    EXPECT_EQ(p.names(), QStringList{QStringLiteral("EG")});
    EXPECT_EQ(p.rows(QStringLiteral("SELECT COUNT(*) FROM Floors;")), QStringList{QStringLiteral("2")});
}

TEST(FloorRepositoryTest, AFileWithOnlyTheDrawerOpensWithAFirstFloor)
{
    FloorProject p;
    p.exec(QStringLiteral("INSERT INTO Floors (ShortName, SortIndex) VALUES ('##vanrik-internal:Drawer', 99999);"));
    const auto first = runSync(p.repo->RestoreFloors());
    ASSERT_TRUE(first);
    EXPECT_EQ(p.names(), QStringList{QStringLiteral("EG")});
    EXPECT_TRUE(p.repo->Drawer()->Id());
    EXPECT_EQ(p.rows(QStringLiteral("SELECT ShortName FROM Floors ORDER BY SortIndex;")),
              QStringList({QStringLiteral("EG"), QStringLiteral("##vanrik-internal:Drawer")}));
}

TEST(FloorRepositoryTest, CreateDeleteAndMoveFloors)
{
    FloorProject p;
    runSync(p.repo->RestoreFloors());
    auto b = runSync(p.repo->CreateFloorBelow(QStringLiteral("B")));
    auto top = runSync(p.repo->CreateFloor(QStringLiteral("Top")));
    EXPECT_EQ(p.names(), QStringList({QStringLiteral("Top"), QStringLiteral("EG"), QStringLiteral("B")}));
    EXPECT_EQ(p.rows(QStringLiteral("SELECT ShortName || '|' || SortIndex FROM Floors WHERE SortIndex < 99999 ORDER BY SortIndex;")),
              QStringList({QStringLiteral("Top|1"), QStringLiteral("EG|2"), QStringLiteral("B|3")}));

    p.repo->MoveFloor(0, 2);
    EXPECT_EQ(p.names(), QStringList({QStringLiteral("EG"), QStringLiteral("B"), QStringLiteral("Top")}));
    EXPECT_THROW(p.repo->MoveFloor(3, 0), ArgumentError);
    EXPECT_THROW(p.repo->MoveFloor(0, -1), ArgumentError);

    std::vector<std::shared_ptr<Floor>> deleted;
    ScopedConnection c = p.repo->FloorDeleted().connect([&](const FloorDeletedEventArgs& e) { deleted.push_back(e.Floor); });
    EXPECT_EQ(runSync(p.repo->DeleteFloor(top)), b);  // the last: the one before it
    const auto eg = p.repo->AllFloors().first();
    EXPECT_EQ(runSync(p.repo->DeleteFloor(eg)), b);  // the first: the second
    EXPECT_EQ(runSync(p.repo->DeleteFloor(b)), b);   // the only one stays
    EXPECT_EQ(deleted, std::vector<std::shared_ptr<Floor>>({top, eg}));
    EXPECT_EQ(p.rows(QStringLiteral("SELECT ShortName FROM Floors ORDER BY SortIndex;")),
              QStringList({QStringLiteral("B"), QStringLiteral("##vanrik-internal:Drawer")}));
}

// An add or a delete the file refuses leaves the list as the file holds it: a new floor is not in it, a deleted
// one stays where it stood, and nothing is announced; once the file takes them, both go through.
TEST(FloorRepositoryTest, AnAddOrDeleteTheFileRefusesLeavesTheListAsTheFileHoldsIt)
{
    FloorProject p;
    runSync(p.repo->RestoreFloors());
    const auto eg = p.repo->AllFloors().first();
    const auto b = runSync(p.repo->CreateFloorBelow(QStringLiteral("B")));
    runSync(p.repo->CreateFloorBelow(QStringLiteral("C")));
    int deleted = 0;
    ScopedConnection c = p.repo->FloorDeleted().connect([&](const FloorDeletedEventArgs&) { ++deleted; });
    p.exec(QStringLiteral("CREATE TEMP TRIGGER refuseDelete BEFORE DELETE ON main.Floors BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    p.exec(QStringLiteral("CREATE TEMP TRIGGER refuseInsert BEFORE INSERT ON main.Floors BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    EXPECT_ANY_THROW(runSync(p.repo->DeleteFloor(b)));
    EXPECT_ANY_THROW(runSync(p.repo->CreateFloor(QStringLiteral("Top"))));
    EXPECT_ANY_THROW(runSync(p.repo->CreateFloorBelow(QStringLiteral("D"))));
    EXPECT_EQ(p.names(), QStringList({QStringLiteral("EG"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(p.rows(QStringLiteral("SELECT ShortName || '|' || SortIndex FROM Floors WHERE SortIndex < 99999 ORDER BY SortIndex;")),
              QStringList({QStringLiteral("EG|1"), QStringLiteral("B|2"), QStringLiteral("C|3")}));

    p.exec(QStringLiteral("DROP TRIGGER refuseDelete;"));
    p.exec(QStringLiteral("DROP TRIGGER refuseInsert;"));
    EXPECT_EQ(runSync(p.repo->DeleteFloor(b)), eg);
    runSync(p.repo->CreateFloorBelow(QStringLiteral("D")));
    EXPECT_EQ(p.names(), QStringList({QStringLiteral("EG"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(deleted, 1);
}

TEST(FloorRepositoryTest, PaperSizeAndCanvasDimensionsTakeTheLargest)
{
    FloorProject p;
    runSync(p.repo->RestoreFloors());
    auto second = runSync(p.repo->CreateFloorBelow(QStringLiteral("OG")));
    auto third = runSync(p.repo->CreateFloorBelow(QStringLiteral("DG")));
    using Size = std::pair<float, float>;
    EXPECT_EQ(p.repo->GetPaperSize(), Size(0.0f, 0.0f));
    int changes = 0;
    ScopedConnection c = p.repo->FloorsChanged().connect([&](const FloorsChangedEventArgs&) { ++changes; });
    p.repo->AllFloors().first()->SetPaperSizeMM(QVector2D(210.0f, 297.0f));
    third->SetPaperSizeMM(QVector2D(420.0f, 297.0f));
    settleWrites();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(p.repo->GetPaperSize(), Size(420.0f, 297.0f));

    EXPECT_EQ(p.repo->GetCanvasDimensions(), Size(800.0f, 600.0f));
    runSync(second->SetBackgroundImage(planPng(3000, 2000)));
    EXPECT_EQ(p.repo->GetCanvasDimensions(), Size(3000.0f, 2000.0f));
}

// Three floors with plans; the first gets its tiles during the restore, the preload does the rest.
struct PreloadProject : FloorProject
{
    PreloadProject()
    {
        exec(QStringLiteral("INSERT INTO Floors (ShortName, SortIndex) VALUES ('A', 1), ('B', 2), ('C', 3);"));
        auto floors = runSync(service->RestoreFloors());
        for (const auto& f : floors)
            runSync(f->SetBackgroundImage(planPng(64, 48)));
        for (const auto& f : floors)
            runSync(service->UpdateFloorData(f.get(), f->RawPlan()->RawData(), FloorDataKind::Background));
        open(false);
    }
    void pumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 10000 && !done(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(done());
    }
};

TEST(FloorRepositoryTest, PreloadComputesTheOtherFloorsOneAtATime)
{
    PreloadProject p;
    const auto first = runSync(p.repo->RestoreFloors());
    EXPECT_FALSE(first->Tiles().isEmpty());
    auto task = p.repo->StartTilePreload(first);  // replaces the preload the restore started
    p.delay->advance(std::chrono::milliseconds(500));
    for (int n = 1; n <= 2; ++n) {
        p.pumpUntil([&] { return p.delay->pendingCount() >= 1u; });  // the pause after the floor
        p.delay->advance(std::chrono::milliseconds(100));
    }
    runSync(std::move(task));
    for (const auto& f : p.repo->AllFloors())
        EXPECT_FALSE(f->Tiles().isEmpty()) << f->InternalName()->toStdString();
    EXPECT_TRUE(p.logged(QStringLiteral("TilePreload: starting for 2 floors")));
    EXPECT_TRUE(p.logged(QStringLiteral("TilePreload: preloaded 'C' (2/2)")));
    EXPECT_TRUE(p.logged(QStringLiteral("TilePreload: finished, preloaded 2 floors")));
    EXPECT_TRUE(p.logged(QStringLiteral("Memory [after Preload is done]")));
}

// The first floor's tiles are kept between opens: a later open reads them instead of cutting the plan again.
TEST(FloorRepositoryTest, ALaterOpenReadsTheFirstFloorsTilesFromTheCache)
{
    struct CountingCache final : IFloorTileCache
    {
        FloorTileCache inner;
        std::atomic<int> found {0};
        std::atomic<int> kept {0};
        explicit CountingCache(const QString& folder) : inner([folder] { return folder; }) {}
        std::optional<TileGrids> Find(const QByteArray& raster) override
        {
            auto tiles = inner.Find(raster);
            found += tiles ? 1 : 0;
            return tiles;
        }
        void Keep(const QByteArray& raster, const TileGrids& tiles) override
        {
            inner.Keep(raster, tiles);
            ++kept;
        }
    };
    PreloadProject p;
    const auto cache = std::make_shared<CountingCache>(p.xdg.file(QStringLiteral("tiles")));
    p.repo = std::make_shared<FloorRepository>(p.service, p.logger, p.delay, cache);
    const auto first = runSync(p.repo->RestoreFloors());
    const FloorTileGrid made = first->Tiles();
    ASSERT_FALSE(made.isEmpty());
    // Written beside the open; the pool's wait is bounded.
    FloorTiles::Pool().waitForDone(30000);
    ASSERT_EQ(cache->kept, 1);
    EXPECT_EQ(cache->found, 0);

    p.open(false);
    p.repo = std::make_shared<FloorRepository>(p.service, p.logger, p.delay, cache);
    const auto again = runSync(p.repo->RestoreFloors());
    EXPECT_EQ(cache->found, 1);
    ASSERT_EQ(again->Tiles().size(), made.size());
    for (qsizetype r = 0; r < made.size(); ++r)
        for (qsizetype c = 0; c < made[r].size(); ++c)
            EXPECT_EQ(again->Tiles()[r][c]->RawData(), made[r][c]->RawData());
    EXPECT_EQ(cache->kept, 1);
}

// The floor the restore opens on gets its tiles at a worker's priority; the floors the preload cuts ahead of time get
// theirs at the background's, so that they give way to what the planner waits for (a preview's sheet).
TEST(FloorRepositoryTest, ThePreloadsFloorsAreCutInTheBackgroundAndTheFirstFloorIsNot)
{
    struct NicenessCache final : IFloorTileCache
    {
        std::mutex mutex;
        std::vector<int> niceness;
        std::optional<TileGrids> Find(const QByteArray&) override
        {
            const std::lock_guard lock(mutex);
            niceness.push_back(WorkerPriority::CurrentNiceness());
            return std::nullopt;
        }
        void Keep(const QByteArray&, const TileGrids&) override {}
        std::vector<int> seen()
        {
            const std::lock_guard lock(mutex);
            return niceness;
        }
    };
    PreloadProject p;
    const auto cache = std::make_shared<NicenessCache>();
    p.repo = std::make_shared<FloorRepository>(p.service, p.logger, p.delay, cache);
    const auto first = runSync(p.repo->RestoreFloors());
    ASSERT_FALSE(first->Tiles().isEmpty());
    ASSERT_EQ(cache->seen().size(), 1u);
    EXPECT_GE(cache->seen()[0], WorkerPriority::kWorkerNiceness);
    EXPECT_LT(cache->seen()[0], WorkerPriority::kBackgroundNiceness);

    auto task = p.repo->StartTilePreload(first);
    p.delay->advance(std::chrono::milliseconds(500));
    for (int n = 1; n <= 2; ++n) {
        p.pumpUntil([&] { return p.delay->pendingCount() >= 1u; });  // the pause after the floor
        p.delay->advance(std::chrono::milliseconds(100));
    }
    runSync(std::move(task));
    const std::vector<int> seen = cache->seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_GE(seen[1], WorkerPriority::kBackgroundNiceness);
    EXPECT_GE(seen[2], WorkerPriority::kBackgroundNiceness);
}

TEST(FloorRepositoryTest, PreloadCancelledInItsFirstWaitOnlyReportsMemory)
{
    PreloadProject p;
    const auto first = runSync(p.repo->RestoreFloors());
    auto task = p.repo->StartTilePreload(first);
    p.repo->Dispose();
    p.delay->advance(std::chrono::milliseconds(500));
    runSync(std::move(task));
    EXPECT_FALSE(p.logged(QStringLiteral("TilePreload: starting")));
    EXPECT_TRUE(p.logged(QStringLiteral("Memory [after Preload is done]")));
}

TEST(FloorRepositoryTest, PreloadWindsDownWhenTheRepositoryIsGoneMidway)
{
    PreloadProject p;
    const auto first = runSync(p.repo->RestoreFloors());
    auto task = p.repo->StartTilePreload(first);
    const auto b = p.repo->AllFloors().at(1);
    p.delay->advance(std::chrono::milliseconds(500));
    p.pumpUntil([&] { return b->IsCalculatingTiles() || !b->Tiles().isEmpty(); });
    p.repo->Dispose();
    p.repo.reset();
    // The stop ends the pause after the floor at once; no time needs to pass.
    runSync(std::move(task));
    EXPECT_EQ(p.delay->pendingCount(), 0u);
    EXPECT_TRUE(p.logged(QStringLiteral("TilePreload: preloaded 'B' (1/2)")));
    EXPECT_FALSE(p.logged(QStringLiteral("TilePreload: preloaded 'C'")));
    EXPECT_FALSE(p.logged(QStringLiteral("TilePreload: finished")));
    EXPECT_TRUE(p.logged(QStringLiteral("Memory [after Preload is done]")));
}

// Holds every worker of the tile pool while closed, so tile work started meanwhile waits.
class WorkerGate
{
public:
    void close()
    {
        m_used = true;
        m_count = FloorTiles::Pool().maxThreadCount();
        for (int i = 0; i < m_count; ++i)
            FloorTiles::Pool().start([this] {
                m_held.release();
                m_open.acquire();
            });
        m_held.acquire(m_count);
    }
    void open() { m_open.release(std::exchange(m_count, 0)); }
    ~WorkerGate()
    {
        open();
        // The held workers still touch the semaphores on their way out.
        if (m_used)
            FloorTiles::Pool().waitForDone();
    }

private:
    bool m_used = false;
    int m_count = 0;
    QSemaphore m_held;
    QSemaphore m_open;
};

// The shell closes a project by releasing the floors' resources and disposing the scope; the preload may be
// waiting at any of its suspensions then. It winds down without touching a freed floor, and once it has, nothing
// keeps the floors alive.
TEST(FloorRepositoryTest, ClosingTheProjectWhileThePreloadWaitsLetsItWindDown)
{
    enum class Wait { Start, Tiles, Pause };
    const struct
    {
        Wait wait;
        bool preloadedB;
    } cases[] = {{Wait::Start, false}, {Wait::Tiles, true}, {Wait::Pause, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.wait));
        PreloadProject p;
        auto first = runSync(p.repo->RestoreFloors());
        auto task = p.repo->StartTilePreload(first);
        std::vector<std::weak_ptr<Floor>> floors;
        for (const auto& f : p.repo->AllFloors())
            floors.push_back(f);
        const Floor* b = p.repo->AllFloors().at(1).get();
        WorkerGate gate;
        if (c.wait != Wait::Start) {
            if (c.wait == Wait::Tiles)
                gate.close();  // B's tiles stay in the making until the project has closed
            p.delay->advance(std::chrono::milliseconds(500));
            if (c.wait == Wait::Tiles)
                p.pumpUntil([&] { return b->IsCalculatingTiles(); });
            else
                p.pumpUntil([&] { return p.delay->pendingCount() >= 1u; });
        }
        p.repo->ReleaseResources();
        p.repo->Dispose();
        p.repo.reset();
        first.reset();
        gate.open();
        runSync(std::move(task));
        EXPECT_EQ(p.logged(QStringLiteral("TilePreload: preloaded 'B' (1/2)")), c.preloadedB);
        EXPECT_FALSE(p.logged(QStringLiteral("TilePreload: preloaded 'C'")));
        EXPECT_TRUE(p.logged(QStringLiteral("Memory [after Preload is done]")));
        EXPECT_EQ(p.delay->pendingCount(), 0u);
        for (const auto& f : floors)
            EXPECT_TRUE(f.expired());
    }
}

} // namespace
} // namespace vanrik::test

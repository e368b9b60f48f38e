#include "data/model/PlanImages.h"
#include "ProjectFileTestSupport.h"

#include "data/database/FloorDatabaseService.h"
#include "data/database/ZoneDatabaseService.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/ZoneRepository.h"
#include "sqlite/SQLiteException.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace vanrik;
using vanrik::test::planPng;
using namespace vanrik::test;

namespace {

// A real project file, created new and reopened as the opener would.
struct StoredProjectFile
{
    TempXdg xdg;
    QString path = xdg.file(QStringLiteral("Plant.vanrik"));
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ProjectDatabase> db;
    std::shared_ptr<FloorDatabaseService> floors;
    std::shared_ptr<ZoneDatabaseService> zones;

    StoredProjectFile() { open(false, true); }
    ~StoredProjectFile() { db->Dispose(); }

    void open(bool readOnly, bool createNew = false)
    {
        if (db)
            db->Dispose();
        db = openProjectDatabase(path, logger, {.readOnly = readOnly, .skipBackup = true, .createNew = createNew});
        floors = std::make_shared<FloorDatabaseService>(db, logger);
        zones = std::make_shared<ZoneDatabaseService>(db, logger);
    }
    void reopen(bool readOnly = false) { open(readOnly); }

    QList<std::shared_ptr<Floor>> restoreFloors() { return runSync(floors->RestoreFloors()); }
    QString sql(const QString& query) { return db->ExecuteStringQuery(query).value_or(QStringLiteral("<null>")); }
    void exec(const QString& statement) { db->ExecuteQueryRaw(statement); }
    bool warned(const QString& text) const
    {
        for (const auto& e : logger->entries())
            if (e.level == LogLevel::Warning && e.message.contains(text))
                return true;
        return false;
    }
};

std::shared_ptr<Floor> insertFloor(StoredProjectFile& p, const QString& name, int sortIndex)
{
    auto floor = std::make_shared<Floor>(name);
    floor->SetSortIndex(sortIndex);
    runSync(p.floors->InsertFloor(floor.get(), nullptr));
    return floor;
}

} // namespace

TEST(FloorStorage, NewFileFloorsRoundTripWithRasterPaperAndPdf)
{
    StoredProjectFile p;
    std::vector<double> reports;
    EXPECT_TRUE(runSync(p.floors->RestoreFloors([&](double v) { reports.push_back(v); })).isEmpty());
    EXPECT_TRUE(reports.empty());

    // The floors a new project gets: the first floor and the drawer.
    auto eg = std::make_shared<Floor>(QStringLiteral("EG"));
    const QList<std::shared_ptr<Floor>> list {eg};
    runSync(p.floors->InsertFloor(eg.get(), &list));
    EXPECT_EQ(eg->SortIndex(), 1);
    insertFloor(p, QString(Floor::kDrawerName.toString()), Floor::kDrawerSortIndex);

    runSync(eg->SetBackgroundImage(planPng(40, 30)));
    runSync(p.floors->UpdateFloorData(eg.get(), eg->RawPlan()->RawData(), FloorDataKind::Background));
    eg->SetPaperSizeMM({420.0f, 297.0f});
    eg->SetFloorType(FloorType::Schema);
    runSync(eg->SetPDFData(*p.floors, QByteArray("%PDF-1.7"), QStringLiteral("eg.pdf"), DateTime(637000000000000000)));
    runSync(p.floors->UpdateFloor(eg.get()));
    p.exec(QStringLiteral("INSERT INTO Floors (ShortName, SortIndex, Deleted) VALUES ('gone', 2, 1);"));

    p.reopen();
    const auto restored = runSync(p.floors->RestoreFloors([&](double v) { reports.push_back(v); }));
    ASSERT_EQ(restored.size(), 2);
    EXPECT_EQ(reports, (std::vector<double> {0.5, 0.9}));
    const auto& floor = restored[0];
    EXPECT_EQ(floor->InternalName(), NText(QStringLiteral("EG")));
    EXPECT_EQ(floor->Id(), eg->Id());
    EXPECT_EQ(floor->PlanHash(), eg->PlanHash());
    EXPECT_EQ(floor->RawPlan()->RawData(), eg->RawPlan()->RawData());
    EXPECT_EQ(floor->Dimensions(), eg->Dimensions());
    EXPECT_EQ(floor->PaperSizeMM(), QVector2D(420.0f, 297.0f));
    EXPECT_EQ(floor->StorageToCanvasMatrix(), eg->StorageToCanvasMatrix());
    EXPECT_EQ(floor->FloorType(), FloorType::Schema);
    EXPECT_EQ(floor->PdfName(), NText(QStringLiteral("eg.pdf")));
    EXPECT_EQ(floor->PdfImportTime()->ticks(), 637000000000000000);
    EXPECT_EQ(floor->EstimateMemoryUsage().Pdf, 0); // read on demand only
    EXPECT_EQ(runSync(floor->GetPDF(*p.floors)), std::optional<QByteArray>(QByteArray("%PDF-1.7")));
    EXPECT_TRUE(restored[1]->IsDrawer());
    EXPECT_FALSE(restored[1]->RawPlan());
    EXPECT_FALSE(runSync(p.floors->LoadPDF(restored[1].get())));
}

TEST(FloorStorage, InsertRenumbersTheListInOneTransaction)
{
    StoredProjectFile p;
    auto f1 = insertFloor(p, QStringLiteral("A"), 1);
    auto f2 = insertFloor(p, QStringLiteral("B"), 1);
    auto f3 = insertFloor(p, QStringLiteral("C"), 2);
    auto f4 = std::make_shared<Floor>(QStringLiteral("D"));
    f4->SetSortIndex(5);
    const QList<std::shared_ptr<Floor>> list {f1, f2, f3, f4};
    const QString order = QStringLiteral("SELECT group_concat(SortIndex, ',') FROM (SELECT SortIndex FROM Floors ORDER BY Id);");

    // A statement failing half-way leaves nothing of the unit behind, in the file or in memory.
    p.exec(QStringLiteral("CREATE TRIGGER NoThree BEFORE UPDATE ON Floors WHEN NEW.SortIndex = 3 BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    EXPECT_THROW(runSync(p.floors->InsertFloor(f4.get(), &list)), SQLiteException);
    EXPECT_EQ(p.sql(order), QStringLiteral("1,1,2"));
    EXPECT_EQ((std::vector<int> {f1->SortIndex(), f2->SortIndex(), f3->SortIndex(), f4->SortIndex()}),
              (std::vector<int> {1, 1, 2, 5}));
    EXPECT_FALSE(f4->Id());
    p.exec(QStringLiteral("DROP TRIGGER NoThree;"));

    std::vector<QString> renumbered;
    ScopedConnection c = f3->PropertyChanged.connect([&](const QString& n) { renumbered.push_back(n); });
    runSync(p.floors->InsertFloor(f4.get(), &list));
    EXPECT_EQ(p.sql(order), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(renumbered, (std::vector<QString> {QStringLiteral("SortIndex")}));

    // A floor without index takes its place in the list.
    auto f5 = std::make_shared<Floor>(QStringLiteral("E"));
    const QList<std::shared_ptr<Floor>> three {f1, f2, f5};
    runSync(p.floors->InsertFloor(f5.get(), &three));
    EXPECT_EQ(f5->SortIndex(), 3);
}

TEST(FloorStorage, BlobWritesAndArgumentFailures)
{
    StoredProjectFile p;
    auto floor = insertFloor(p, QStringLiteral("EG"), 1);
    floor->SetPlanHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    runSync(p.floors->UpdateFloorData(floor.get(), QByteArray("pdf"), FloorDataKind::Pdf));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT ifnull(PlanHash, 'none') || ifnull(length(Background), '-') FROM Floors;")),
              QStringLiteral("none-"));
    runSync(p.floors->UpdateFloorData(floor.get(), QByteArray("png"), FloorDataKind::Background));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT PlanHash || length(Background) FROM Floors;")),
              QStringLiteral("0123456789abcdef0123456789abcdef3"));

    EXPECT_THROW(runSync(p.floors->UpdateFloorData(floor.get(), QByteArray(), FloorDataKind::Pdf)), ArgumentNullError);
    EXPECT_THROW(runSync(p.floors->UpdateFloorData(floor.get(), QByteArray("x"), FloorDataKind(7))), ArgumentError);
    EXPECT_THROW(runSync(p.floors->UpdateFloor(nullptr)), ArgumentNullError);

    // A floor without id changes no row.
    Floor unsaved(QStringLiteral("X"));
    runSync(p.floors->UpdateFloor(&unsaved));
    runSync(p.floors->DeleteFloor(&unsaved));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT group_concat(ShortName) FROM Floors;")), QStringLiteral("EG"));

    runSync(p.floors->DeleteFloor(floor.get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT count(*) FROM Floors;")), QStringLiteral("0"));
}

TEST(FloorStorage, PdfGoesWithItsNameAndAnUnchangedRowIsNotRewritten)
{
    StoredProjectFile p;
    auto floor = insertFloor(p, QStringLiteral("EG"), 1);
    runSync(floor->SetPDFData(*p.floors, QByteArray("%PDF-1.7"), QStringLiteral("eg.pdf"), DateTime(637000000000000000)));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT PdfName || ' ' || PdfImportTime || ' ' || length(Pdf) FROM Floors;")),
              QStringLiteral("eg.pdf 637000000000000000 8"));

    // Every UPDATE rewrites the whole row, plan included: one whose plain columns already hold the values is skipped.
    const int before = p.sql(QStringLiteral("SELECT total_changes();")).toInt();
    runSync(p.floors->UpdateFloor(floor.get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT total_changes();")).toInt(), before);
    floor->SetPaperSizeMM({420.0f, 297.0f});
    runSync(p.floors->UpdateFloor(floor.get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT total_changes();")).toInt(), before + 1);
    EXPECT_EQ(p.sql(QStringLiteral("SELECT PaperSizeMM IS NOT NULL FROM Floors;")), QStringLiteral("1"));
}

TEST(FloorStorage, RepairedRasterIsWrittenBackUnlessReadOnly)
{
    StoredProjectFile p;
    auto floor = insertFloor(p, QStringLiteral("EG"), 1);
    QByteArray damaged = planPng(8, 8);
    damaged.chop(1);
    runSync(p.floors->UpdateFloorData(floor.get(), damaged, FloorDataKind::Background));
    p.exec(QStringLiteral("UPDATE Floors SET FloorType = 9, PaperSizeMM = 'garbage';"));
    const QString stored = QStringLiteral("SELECT length(Background) || ifnull(PlanHash, '-') FROM Floors;");

    p.reopen(true);
    auto loaded = p.restoreFloors();
    ASSERT_EQ(loaded.size(), 1); // unreadable paper size and type do not stop the open
    EXPECT_EQ(loaded[0]->RawPlan()->RawData().size(), damaged.size() + 1);
    EXPECT_TRUE(loaded[0]->PlanHash());
    EXPECT_EQ(loaded[0]->FloorType(), FloorType::NormalFloor);
    EXPECT_TRUE(p.warned(QStringLiteral("unknown floor type 9")));
    EXPECT_EQ(p.sql(stored), QString::number(damaged.size()) + QStringLiteral("-"));

    p.reopen(false);
    loaded = p.restoreFloors();
    EXPECT_EQ(p.sql(stored), QString::number(damaged.size() + 1) + *loaded[0]->PlanHash());
}

TEST(ZoneStorage, ZonesAndAreasRoundTrip)
{
    StoredProjectFile p;
    auto eg = insertFloor(p, QStringLiteral("EG"), 1);
    auto og = insertFloor(p, QStringLiteral("OG"), 2);
    auto zone = std::make_shared<Zone>(QStringLiteral("Z1"));
    zone->SetZoneColor(VanrikColor(255, 128, 0, 64));
    zone->SetDescription(QStringLiteral("Keller"));
    zone->SetAdditionalDescription(QStringLiteral("Nord"));
    zone->SetIsSensorless(true);
    auto a = zone->AddZoneAreaAtStorage(eg, {10.5f, -3.0f});
    a->SetPoints({{0, 0}, {100, 0}, {100, 100}});
    a->SetManualZonePositionStorage(QVector2D(7.0f, 8.0f));
    a->SetLabelAlwaysHidden(true);
    zone->AddZoneAreaAtStorage(og, {1.0f, 2.0f});
    runSync(p.zones->InsertZone(zone.get()));
    runSync(p.zones->InsertZone(std::make_shared<Zone>(QStringLiteral("Empty")).get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT count(*) FROM Zones_Floors;")), QStringLiteral("2"));
    p.exec(QStringLiteral("INSERT INTO Zones (Name, Color, IsSensorless) VALUES ('NoColour', NULL, NULL);"));
    p.exec(QStringLiteral("INSERT INTO Zones (Name, Color) VALUES ('Six', '#102030');"));

    p.reopen();
    const auto floors = p.restoreFloors();
    // The upper floor is not passed: its area is skipped with a warning.
    const auto zones = runSync(p.zones->RestoreZones({floors[0]}));
    ASSERT_EQ(zones.size(), 4);
    const auto& z = zones[0];
    EXPECT_EQ(z->Id(), zone->Id());
    EXPECT_EQ(z->Name(), QStringLiteral("Z1"));
    EXPECT_EQ(z->ZoneColor(), VanrikColor(255, 128, 0, 64));
    EXPECT_EQ(z->Description(), NText(QStringLiteral("Keller")));
    EXPECT_EQ(z->AdditionalDescription(), NText(QStringLiteral("Nord")));
    EXPECT_TRUE(z->IsSensorless());
    EXPECT_FALSE(z->IsDeleted());
    EXPECT_EQ(z->GetFloors(), (QList<std::shared_ptr<Floor>> {floors[0]}));
    const auto area = z->GetFirstZoneArea(nullptr);
    EXPECT_EQ(area->Id(), a->Id());
    EXPECT_EQ(area->OriginStorage(), QVector2D(10.5f, -3.0f));
    EXPECT_EQ(area->StoragePoints(), a->StoragePoints());
    EXPECT_EQ(area->ManualZonePositionStorage(), std::optional<QVector2D>(QVector2D(7.0f, 8.0f)));
    EXPECT_TRUE(area->LabelAlwaysHidden());
    EXPECT_TRUE(p.warned(QStringLiteral("is not loaded")));

    EXPECT_TRUE(zones[1]->IsOnNoFloor());
    EXPECT_FALSE(zones[2]->IsSensorless());
    EXPECT_EQ(zones[2]->ZoneColor().A, 64); // missing colour: the first colour of new zones
    EXPECT_TRUE(p.warned(QStringLiteral("no readable colour")));
    EXPECT_EQ(zones[3]->ZoneColor(), VanrikColor(0x10, 0x20, 0x30, 64));
}

TEST(ZoneStorage, UpdateBringsTheAreaRowsInLine)
{
    StoredProjectFile p;
    auto eg = insertFloor(p, QStringLiteral("EG"), 1);
    auto zone = std::make_shared<Zone>(QStringLiteral("Z"));
    auto a = zone->AddZoneAreaAtStorage(eg, {1, 1});
    auto c = zone->AddZoneAreaAtStorage(eg, {3, 3});
    runSync(p.zones->InsertZone(zone.get()));
    zone->DeleteZoneArea(eg.get(), c);
    auto b = zone->AddZoneAreaAtStorage(eg, {2, 2});
    a->SetOriginStorage({5, 5});
    runSync(p.zones->UpdateZone(zone.get()));
    ASSERT_TRUE(b->Id());
    EXPECT_EQ(p.sql(QStringLiteral("SELECT group_concat(Id || Origin, ' ') FROM (SELECT * FROM Zones_Floors ORDER BY Id);")),
              QString::number(*a->Id()) + QStringLiteral("(5;5) ") + QString::number(*b->Id()) + QStringLiteral("(2;2)"));

    // The final delete leaves no area row, even with foreign keys off.
    p.exec(QStringLiteral("PRAGMA foreign_keys = OFF;"));
    runSync(p.zones->DeleteZone(zone.get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT count(*) FROM Zones_Floors;")), QStringLiteral("0"));
    EXPECT_THROW(runSync(p.zones->UpdateZone(nullptr)), ArgumentNullError);
}

TEST(ZoneStorage, SoftDeleteThenRestoreThroughTheFile)
{
    StoredProjectFile p;
    auto eg = insertFloor(p, QStringLiteral("EG"), 1);
    auto zone = std::make_shared<Zone>(QStringLiteral("Z"));
    zone->AddZoneAreaAtStorage(eg, {1, 1});
    auto clock = std::make_shared<ManualClock>();
    clock->setUtc(DateTime(2024, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc));
    {
        ZoneRepository repository(p.zones, clock);
        runSync(repository.AddZone(zone));
        runSync(repository.SoftDeleteZone(zone));
    }

    p.reopen();
    auto floors = p.restoreFloors();
    {
        ZoneRepository repository(p.zones, clock);
        runSync(repository.RestoreZones(floors));
        ASSERT_EQ(repository.DeletedZones().size(), 1);
        const auto deleted = repository.DeletedZones()[0];
        EXPECT_EQ(deleted->IsDeleted()->ticks(), clock->utcNow().ticks());
        EXPECT_EQ(deleted->IsDeleted()->kind(), DateTimeKind::Utc);
        EXPECT_TRUE(deleted->IsOnFloor(floors[0].get())); // its areas stay
        EXPECT_TRUE(repository.GetList(nullptr).isEmpty());
        runSync(repository.RestoreLastDeletedZone());
    }

    p.reopen();
    floors = p.restoreFloors();
    ZoneRepository repository(p.zones, clock);
    runSync(repository.RestoreZones(floors));
    EXPECT_TRUE(repository.DeletedZones().isEmpty());
    ASSERT_EQ(repository.GetList(floors[0].get()).size(), 1);
    EXPECT_EQ(repository.GetById(*zone->Id())->Name(), QStringLiteral("Z"));
}

namespace {

const QString kAreaRows = QStringLiteral(
    "SELECT group_concat(Zone || ':' || Origin, ' ') FROM (SELECT * FROM Zones_Floors ORDER BY Id);");

} // namespace

TEST(ZoneStorage, RolledBackWritesLeaveNoRowIdsInMemory)
{
    StoredProjectFile p;
    auto eg = insertFloor(p, QStringLiteral("EG"), 1);
    auto failed = std::make_shared<Zone>(QStringLiteral("Failed"));
    auto failedArea = failed->AddZoneAreaAtStorage(eg, {1, 1});
    failed->AddZoneAreaAtStorage(eg, {9, 9});
    // The second area row fails: the zone and the first area got ids inside the unit that is rolled back.
    p.exec(QStringLiteral("CREATE TRIGGER NoNine BEFORE INSERT ON Zones_Floors WHEN NEW.Origin = '(9;9)' "
                          "BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    EXPECT_THROW(runSync(p.zones->InsertZone(failed.get())), SQLiteException);
    EXPECT_FALSE(failed->Id());
    EXPECT_FALSE(failedArea->Id());

    // SQLite hands the same ids to the next zone; a later save of the failed one must not take its rows.
    auto other = std::make_shared<Zone>(QStringLiteral("Other"));
    other->AddZoneAreaAtStorage(eg, {2, 2});
    runSync(p.zones->InsertZone(other.get()));
    auto kept = std::make_shared<Zone>(QStringLiteral("Kept"));
    runSync(p.zones->InsertZone(kept.get()));
    auto added = kept->AddZoneAreaAtStorage(eg, {3, 3});
    kept->AddZoneAreaAtStorage(eg, {9, 9});
    EXPECT_THROW(runSync(p.zones->UpdateZone(kept.get())), SQLiteException);
    EXPECT_FALSE(added->Id());
    p.exec(QStringLiteral("DROP TRIGGER NoNine;"));

    runSync(p.zones->InsertZone(failed.get()));
    EXPECT_NE(failed->Id(), other->Id());
    runSync(p.zones->UpdateZone(kept.get()));
    const QString o = QString::number(*other->Id()), k = QString::number(*kept->Id()), f = QString::number(*failed->Id());
    EXPECT_EQ(p.sql(kAreaRows), o + QStringLiteral(":(2;2) ") + f + QStringLiteral(":(1;1) ") + f +
                                    QStringLiteral(":(9;9) ") + k + QStringLiteral(":(3;3) ") + k + QStringLiteral(":(9;9)"));
}

TEST(ZoneStorage, SaveKeepsAreaRowsThatWereNotLoaded)
{
    StoredProjectFile p;
    auto eg = insertFloor(p, QStringLiteral("EG"), 1);
    auto og = insertFloor(p, QStringLiteral("OG"), 2);
    auto zone = std::make_shared<Zone>(QStringLiteral("Z"));
    zone->AddZoneAreaAtStorage(eg, {1, 1});
    zone->AddZoneAreaAtStorage(eg, {2, 2});
    zone->AddZoneAreaAtStorage(og, {3, 3});
    runSync(p.zones->InsertZone(zone.get()));
    p.exec(QStringLiteral("UPDATE Zones_Floors SET Points = 'garbage' WHERE Origin = '(2;2)';"));

    p.reopen();
    const auto floors = p.restoreFloors();
    // The upper floor is not loaded and one area has unreadable points: both rows are skipped.
    const auto zones = runSync(p.zones->RestoreZones({floors[0]}));
    ASSERT_EQ(zones.size(), 1);
    const auto loaded = zones[0]->GetZoneAreas(floors[0].get());
    ASSERT_EQ(loaded.size(), 1);
    zones[0]->SetName(QStringLiteral("Renamed"));
    runSync(p.zones->UpdateZone(zones[0].get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT count(*) FROM Zones_Floors;")), QStringLiteral("3"));

    // An area the user removed is still deleted.
    zones[0]->DeleteZoneArea(floors[0].get(), loaded[0]);
    runSync(p.zones->UpdateZone(zones[0].get()));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT group_concat(Origin, ' ') FROM Zones_Floors;")), QStringLiteral("(2;2) (3;3)"));
}

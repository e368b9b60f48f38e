#include "common/TestSupport.h"
#include "data/database/IZoneDatabaseService.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/ZoneRepository.h"
#include "sqlite/SQLiteException.h"
#include "utility/ManualClock.h"

#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::runSync;

namespace {

// Records what the repository writes; ids come from a counter.
class RecordingZoneService : public IZoneDatabaseService
{
public:
    QList<std::shared_ptr<Zone>> stored;
    std::vector<QString> writes;
    qint64 nextId = 100;

    QCoro::Task<QList<std::shared_ptr<Zone>>> RestoreZones(const QList<std::shared_ptr<Floor>>&) override
    {
        QList<std::shared_ptr<Zone>> zones = stored;
        co_return zones;
    }
    QCoro::Task<void> InsertZone(Zone* zone) override
    {
        refuseIfAsked();
        zone->SetId(nextId++);
        writes.push_back(QStringLiteral("insert ") + zone->Name());
        co_return;
    }
    QCoro::Task<void> UpdateZone(Zone* zone) override
    {
        refuseIfAsked();
        writes.push_back(QStringLiteral("update ") + zone->Name());
        co_return;
    }
    QCoro::Task<void> DeleteZone(Zone* zone) override
    {
        refuseIfAsked();
        writes.push_back(QStringLiteral("delete ") + zone->Name());
        co_return;
    }
    QCoro::Task<void> CombineZones(Zone* target, QList<Zone*> merged) override
    {
        refuseIfAsked();
        for (Zone* zone : merged)
            writes.push_back(QStringLiteral("combine ") + zone->Name() + QStringLiteral(" into ") + target->Name());
        co_return;
    }

    // The file takes no write (a full disk, a folder that turned read-only).
    bool refuse = false;
    void refuseIfAsked() const
    {
        if (refuse)
            throw SQLiteException(QStringLiteral("Error during database step, ResultCode: 13 Msg: database or disk is full"),
                                  SQLiteExceptionSubType::SQLITE_GENERAL, 13, 13);
    }
};

std::shared_ptr<Zone> zoneOn(const QString& name, qint64 id, std::initializer_list<std::shared_ptr<Floor>> floors)
{
    auto zone = std::make_shared<Zone>(name);
    zone->SetId(id);
    for (const auto& floor : floors)
        zone->AddNewZoneArea(floor, {1, 1});
    return zone;
}

struct ZoneRepositoryFixture
{
    std::shared_ptr<RecordingZoneService> service = std::make_shared<RecordingZoneService>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    ZoneRepository repository {service, clock};
    std::vector<QString> events;
    ScopedConnection connection = repository.ZoneAddedOrRemoved.connect([this](const IZoneRepository::ZoneChange& c) {
        const auto& items = c.action == CollectionChangeAction::Add ? c.newItems : c.oldItems;
        events.push_back((c.action == CollectionChangeAction::Add ? QStringLiteral("add ") : QStringLiteral("remove "))
                         + items.at(0)->Name());
    });
};

} // namespace

TEST(ZoneRepository, RestoreKeepsDeletedZonesApart)
{
    ZoneRepositoryFixture f;
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    auto kept = zoneOn(QStringLiteral("A"), 1, {floor});
    auto gone = zoneOn(QStringLiteral("B"), 2, {floor});
    gone->SetIsDeleted(DateTime(1000, DateTimeKind::Utc));
    f.service->stored = {kept, gone};
    runSync(f.repository.RestoreZones({floor}));

    EXPECT_EQ(f.repository.GetList(nullptr), (QList<std::shared_ptr<Zone>> {kept}));
    EXPECT_EQ(f.repository.DeletedZones(), (QList<std::shared_ptr<Zone>> {gone}));
    EXPECT_EQ(f.repository.GetById(1), kept);
    EXPECT_EQ(f.repository.GetById(2), nullptr);
    EXPECT_EQ(f.events, (std::vector<QString> {QStringLiteral("add A")}));
    EXPECT_TRUE(f.service->writes.empty());
    EXPECT_TRUE(f.repository.GetList(std::make_shared<Floor>(QStringLiteral("OG")).get()).isEmpty());

    // Changes of the attached zone are written once; a deleted zone's changes are not.
    kept->SetName(QStringLiteral("A1"));
    gone->SetName(QStringLiteral("B1"));
    EXPECT_EQ(f.service->writes, (std::vector<QString> {QStringLiteral("update A1")}));
}

TEST(ZoneRepository, AddAnnouncesBeforeInsertingAndKnownZonesAreNotWritten)
{
    ZoneRepositoryFixture f;
    auto fresh = std::make_shared<Zone>(QStringLiteral("N"));
    bool hadIdWhenAnnounced = true;
    ScopedConnection probe = f.repository.ZoneAddedOrRemoved.connect(
        [&](const IZoneRepository::ZoneChange& c) { hadIdWhenAnnounced = c.newItems.at(0)->Id().has_value(); });
    runSync(f.repository.AddZone(fresh));
    EXPECT_FALSE(hadIdWhenAnnounced);
    EXPECT_EQ(fresh->Id(), std::optional<qint64>(100));
    runSync(f.repository.AddZone(zoneOn(QStringLiteral("K"), 5, {})));
    EXPECT_EQ(f.service->writes, (std::vector<QString> {QStringLiteral("insert N")}));
    EXPECT_THROW(runSync(f.repository.AddZone(nullptr)), ArgumentNullError);
}

TEST(ZoneRepository, SoftDeleteAndRestoreTheLatest)
{
    ZoneRepositoryFixture f;
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    auto a = zoneOn(QStringLiteral("A"), 1, {floor});
    auto b = zoneOn(QStringLiteral("B"), 2, {floor});
    runSync(f.repository.AddZone(a));
    runSync(f.repository.AddZone(b));
    f.events.clear();

    runSync(f.repository.RestoreLastDeletedZone()); // none deleted: nothing
    f.clock->setUtc(DateTime(2024, 1, 1, 10, 0, 0, 0, DateTimeKind::Utc));
    runSync(f.repository.SoftDeleteZone(b));
    f.clock->setUtc(DateTime(2024, 1, 1, 11, 0, 0, 0, DateTimeKind::Utc));
    runSync(f.repository.SoftDeleteZone(a));
    EXPECT_TRUE(f.repository.GetList(nullptr).isEmpty());

    runSync(f.repository.RestoreLastDeletedZone());
    EXPECT_EQ(f.repository.GetList(nullptr), (QList<std::shared_ptr<Zone>> {a}));
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_TRUE(a->IsOnFloor(floor.get()));
    EXPECT_EQ(f.events, (std::vector<QString> {QStringLiteral("remove B"), QStringLiteral("remove A"), QStringLiteral("add A")}));
    EXPECT_EQ(f.service->writes, (std::vector<QString> {QStringLiteral("update B"), QStringLiteral("update A"),
                                                        QStringLiteral("update A")}));
}

// An insert, delete, restore or final delete that the file refuses leaves the zone as the file holds it, attached
// when it is not deleted there, and passes the refusal on.
TEST(ZoneRepository, ARefusedWriteOfAZoneLeavesItAsTheFileHoldsIt)
{
    ZoneRepositoryFixture f;
    auto floor = std::make_shared<Floor>(QStringLiteral("EG"));
    auto a = zoneOn(QStringLiteral("A"), 1, {floor});
    auto b = zoneOn(QStringLiteral("B"), 2, {floor});
    runSync(f.repository.AddZone(a));
    runSync(f.repository.AddZone(b));
    runSync(f.repository.SoftDeleteZone(b));
    f.events.clear();
    f.service->refuse = true;

    EXPECT_THROW(runSync(f.repository.SoftDeleteZone(a)), SQLiteException);
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_THROW(runSync(f.repository.Remove(a)), SQLiteException);
    EXPECT_EQ(f.repository.GetList(nullptr), (QList<std::shared_ptr<Zone>> {a}));
    EXPECT_EQ(f.repository.GetById(1), a);
    // The attached zone is written through again, once.
    f.service->refuse = false;
    a->SetName(QStringLiteral("A1"));
    f.service->refuse = true;

    const auto deletedAt = b->IsDeleted();
    EXPECT_THROW(runSync(f.repository.RestoreLastDeletedZone()), SQLiteException);
    EXPECT_EQ(b->IsDeleted(), deletedAt);
    EXPECT_EQ(f.repository.DeletedZones(), (QList<std::shared_ptr<Zone>> {b}));
    EXPECT_EQ(f.events, (std::vector<QString> {QStringLiteral("remove A"), QStringLiteral("add A"), QStringLiteral("remove A"),
                                               QStringLiteral("add A"), QStringLiteral("add B"), QStringLiteral("remove B")}));
    EXPECT_EQ(f.service->writes, (std::vector<QString> {QStringLiteral("update B"), QStringLiteral("update A1")}));

    // A new zone the file refuses leaves the plan again.
    f.events.clear();
    auto fresh = std::make_shared<Zone>(QStringLiteral("N"));
    EXPECT_THROW(runSync(f.repository.AddZone(fresh)), SQLiteException);
    EXPECT_EQ(f.repository.GetList(nullptr), (QList<std::shared_ptr<Zone>> {a}));
    EXPECT_EQ(f.events, (std::vector<QString> {QStringLiteral("add N"), QStringLiteral("remove N")}));
}

// A merge is one write of its own: the target is not written for the areas it takes. When the file refuses the merge,
// every zone is back in the project with the areas it had, and the refusal passes on.
TEST(ZoneRepository, AMergeIsOneWriteAndARefusedOneLeavesTheZonesAsTheFileHoldsThem)
{
    auto eg = std::make_shared<Floor>(QStringLiteral("EG"));
    auto og = std::make_shared<Floor>(QStringLiteral("OG"));
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "written");
        ZoneRepositoryFixture f;
        auto target = zoneOn(QStringLiteral("A"), 1, {eg});
        auto second = zoneOn(QStringLiteral("B"), 2, {eg});
        auto third = zoneOn(QStringLiteral("C"), 3, {eg, og});
        for (const auto& zone : {target, second, third})
            runSync(f.repository.AddZone(zone));
        const auto areasOf = [](const Zone& zone) {
            QList<std::shared_ptr<ZoneArea>> areas;
            for (const auto& floor : zone.GetFloors())
                areas += zone.GetZoneAreas(floor.get());
            return areas;
        };
        const auto ownAreas = areasOf(*target);
        const auto secondAreas = areasOf(*second);
        const auto thirdAreas = areasOf(*third);
        f.events.clear();
        f.service->refuse = refuse;

        auto merging = f.repository.CombineZones(target, {target, second, third});
        if (refuse)
            EXPECT_THROW(runSync(std::move(merging)), SQLiteException);
        else
            runSync(std::move(merging));

        if (refuse) {
            EXPECT_EQ(f.repository.GetList(nullptr).size(), 3);
            EXPECT_EQ(f.repository.GetById(2), second);
            EXPECT_EQ(f.repository.GetById(3), third);
            EXPECT_EQ(areasOf(*target), ownAreas);
            EXPECT_EQ(target->GetFloors(), (QList<std::shared_ptr<Floor>>{eg}));
            EXPECT_TRUE(f.service->writes.empty());
            EXPECT_EQ(f.events, (std::vector<QString>{QStringLiteral("remove B"), QStringLiteral("remove C"),
                                                      QStringLiteral("add B"), QStringLiteral("add C")}));
            // The zones put back are written through again.
            f.service->refuse = false;
            second->SetName(QStringLiteral("B1"));
            EXPECT_EQ(f.service->writes, std::vector<QString>{QStringLiteral("update B1")});
        } else {
            EXPECT_EQ(f.repository.GetList(nullptr), (QList<std::shared_ptr<Zone>>{target}));
            EXPECT_EQ(areasOf(*target), ownAreas + secondAreas + thirdAreas);
            EXPECT_EQ(f.service->writes, (std::vector<QString>{QStringLiteral("combine B into A"),
                                                               QStringLiteral("combine C into A")}));
        }
        EXPECT_EQ(areasOf(*second), secondAreas);
        EXPECT_EQ(areasOf(*third), thirdAreas);
    }
}

TEST(ZoneRepository, DeletingAFloorDropsItsAreasAndZonesLeftOnNoFloor)
{
    ZoneRepositoryFixture f;
    auto eg = std::make_shared<Floor>(QStringLiteral("EG"));
    auto og = std::make_shared<Floor>(QStringLiteral("OG"));
    auto both = zoneOn(QStringLiteral("Both"), 1, {eg, og});
    auto only = zoneOn(QStringLiteral("Only"), 2, {eg});
    runSync(f.repository.AddZone(both));
    runSync(f.repository.AddZone(only));
    f.events.clear();

    runSync(f.repository.DeleteZonesOnFloor(eg.get()));
    EXPECT_EQ(f.repository.GetList(nullptr), (QList<std::shared_ptr<Zone>> {both}));
    EXPECT_EQ(both->GetFloors(), (QList<std::shared_ptr<Floor>> {og}));
    EXPECT_EQ(f.events, (std::vector<QString> {QStringLiteral("remove Only")}));
    EXPECT_EQ(f.service->writes, (std::vector<QString> {QStringLiteral("delete Only")}));
}

TEST(ZoneRepository, ForwardsZoneEventsWhileAttached)
{
    ZoneRepositoryFixture f;
    auto zone = zoneOn(QStringLiteral("Z"), 1, {});
    runSync(f.repository.AddZone(zone));
    int moved = 0, relocate = 0, heard = 0;
    ScopedConnection a = f.repository.ZonePositionChanged.connect([&](const ZonePositionChangedEventArgs&) { ++moved; });
    ScopedConnection b = f.repository.NeedsUpdateElementLocations.connect([&] { ++relocate; });
    auto listener = std::make_shared<int>(0);
    auto weak = AddWeakZoneAddedOrRemovedListener(f.repository, listener,
                                                  [&](int&, IZoneRepository&, const IZoneRepository::ZoneChange&) { ++heard; });
    zone->ZonePositionChanged.emit();
    zone->OnUpdateElements();
    runSync(f.repository.Remove(zone));
    zone->OnUpdateElements();
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(relocate, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(f.service->writes.back(), QStringLiteral("delete Z"));
    EXPECT_TRUE(f.repository.DeletedZones().isEmpty());
}

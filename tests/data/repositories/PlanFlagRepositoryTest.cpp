#include "data/repositories/OwnerRepositoriesSupport.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VanrikError& e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

} // namespace

TEST(PlanFlagRepositoryTest, StorageRoundTrip)
{
    OwnersFixture f;
    PlanFlagDatabaseService service(f.file.db, f.clock);
    auto flag = std::make_shared<PlanFlag>(f.clock);
    flag->setFloor(f.floor);
    flag->setStoragePosition(QVector2D(12.5f, 40));
    runSync(service.InsertPlanFlag(flag));
    ASSERT_TRUE(flag->PlanFlagId());
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT FloorId, PositionX, PositionY, Created, Deleted FROM PlanFlags;")),
              QStringLiteral("1|12.5|40.0|%1|").arg(f.clock->utcNow().ticks()));

    flag->setIsDeleted(DateTime(2025, 2, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    flag->setStoragePosition(QVector2D(1, 2));
    runSync(service.UpdatePlanFlag(flag));
    // A row without creation time, and a row on a floor the restore is not given.
    f.file.exec(QStringLiteral("INSERT INTO Floors (Id, ShortName, SortIndex) VALUES (2, 'OG', 2);"));
    f.file.exec(QStringLiteral("INSERT INTO PlanFlags (Id, FloorId, PositionX, PositionY, Created) VALUES "
                               "(20, 1, 3, 4, NULL), (21, 2, 5, 6, 1);"));

    f.clock->advanceMs(1000);
    const auto restored = runSync(service.RestorePlanFlags({f.floor}));
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0]->PlanFlagId(), 20);
    EXPECT_EQ(restored[0]->Created(), f.clock->utcNow());
    EXPECT_EQ(restored[1]->PlanFlagId(), flag->PlanFlagId());
    EXPECT_EQ(restored[1]->Floor(), f.floor);
    EXPECT_EQ(restored[1]->StoragePosition(), QVector2D(1, 2));
    EXPECT_EQ(restored[1]->IsDeleted(), flag->IsDeleted());
    EXPECT_EQ(restored[1]->Created(), flag->Created());

    runSync(service.UpdatePlanFlag(restored[0]));
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT typeof(Created) FROM PlanFlags WHERE Id IN (20, 21) ORDER BY Id;")),
              QStringLiteral("null\ninteger"));
}

TEST(PlanFlagRepositoryTest, StorageRefusesFlagsItCannotPlace)
{
    OwnersFixture f;
    PlanFlagDatabaseService service(f.file.db, f.clock);
    auto flag = std::make_shared<PlanFlag>(f.clock);
    EXPECT_EQ(failureOf([&] { runSync(service.InsertPlanFlag(flag)); }),
              QStringLiteral("Flag must be placed on a floor before inserting."));
    EXPECT_EQ(failureOf([&] { runSync(service.UpdatePlanFlag(flag)); }), QStringLiteral("Flag must have an ID before updating."));
    flag->setPlanFlagId(3);
    EXPECT_EQ(failureOf([&] { runSync(service.UpdatePlanFlag(flag)); }), QStringLiteral("Flag must be on a floor."));
    runSync(service.DeletePlanFlag(std::make_shared<PlanFlag>(f.clock))); // never inserted: nothing to do
    EXPECT_THROW(runSync(service.InsertPlanFlag(nullptr)), ArgumentNullError);
}

TEST(PlanFlagRepositoryTest, PlacingAndRemovingAFlag)
{
    OwnersFixture f;
    QStringList events;
    ScopedConnection c = f.flags->FlagAddedOrRemoved.connect([&](const IPlanFlagRepository::FlagChange& change) {
        const bool add = change.action == CollectionChangeAction::Add;
        const auto& flag = add ? change.newItems.at(0) : change.oldItems.at(0);
        events << QStringLiteral("%1 id=%2 rows=%3")
                      .arg(add ? "add" : "remove")
                      .arg(flag->PlanFlagId() ? QString::number(*flag->PlanFlagId()) : QStringLiteral("none"))
                      .arg(f.file.q(QStringLiteral("SELECT count(*) FROM PlanFlags;")));
    });
    QStringList relayed;
    ScopedConnection r = f.flags->OnFlagChanged.connect([&](const PlanFlagChangedEventArgs& e) { relayed << e.PropertyName; });

    const auto flag = runSync(f.flags->AddNewFlag(QVector2D(100, 50), f.floor));
    EXPECT_EQ(flag->Floor(), f.floor);
    EXPECT_EQ(flag->StoragePosition(), f.floor->ScreenToStorage(QVector2D(100, 50)));
    EXPECT_EQ(f.flags->GetFlagById(flag->PlanFlagId()), flag);
    EXPECT_EQ(f.flags->GetFlagById(std::nullopt), nullptr);

    flag->setHasComments(true);
    runSync(f.flags->Remove(flag));
    flag->setHasComments(false);
    EXPECT_EQ(events, QStringList({"add id=none rows=0", QStringLiteral("remove id=%1 rows=1").arg(*flag->PlanFlagId())}));
    EXPECT_EQ(relayed, QStringList{QStringLiteral("HasComments")});
    EXPECT_EQ(f.file.q(QStringLiteral("SELECT count(*) FROM PlanFlags;")), QStringLiteral("0"));
    EXPECT_EQ(failureOf([&] { runSync(f.flags->AddNewFlag(QVector2D(1, 1), nullptr)); }),
              QStringLiteral("Selected Floor can not be null"));
}

// A new flag the file refuses to store leaves the plan again: announced as added, then as removed; the refusal
// passes on.
TEST(PlanFlagRepositoryTest, ANewFlagTheFileRefusesLeavesThePlanAgain)
{
    OwnersFixture f;
    QStringList events;
    ScopedConnection c = f.flags->FlagAddedOrRemoved.connect([&](const IPlanFlagRepository::FlagChange& change) {
        events << (change.action == CollectionChangeAction::Add ? QStringLiteral("add") : QStringLiteral("remove"));
    });
    f.file.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.PlanFlags BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    EXPECT_ANY_THROW(runSync(f.flags->AddNewFlag(QVector2D(100, 50), f.floor)));
    EXPECT_TRUE(f.flags->GetFlagsOnFloor(f.floor.get()).empty());
    EXPECT_EQ(events, QStringList({QStringLiteral("add"), QStringLiteral("remove")}));

    f.file.exec(QStringLiteral("DROP TRIGGER refuse;"));
    const auto flag = runSync(f.flags->AddNewFlag(QVector2D(100, 50), f.floor));
    EXPECT_EQ(f.flags->GetFlagsOnFloor(f.floor.get()), std::vector<std::shared_ptr<PlanFlag>>{flag});
}

TEST(PlanFlagRepositoryTest, SoftDeletedFlagsAreRestoredSilently)
{
    OwnersFixture f;
    auto other = std::make_shared<Floor>(QStringLiteral("OG"));
    other->SetId(2);
    f.file.exec(QStringLiteral("INSERT INTO Floors (Id, ShortName, SortIndex) VALUES (2, 'OG', 2);"));
    f.file.exec(QStringLiteral("INSERT INTO PlanFlags (Id, FloorId, PositionX, PositionY, Created, Deleted) VALUES "
                               "(1, 1, 0, 0, 1, NULL), (2, 1, 0, 0, 2, 5), (3, 2, 0, 0, 3, NULL);"));
    int announced = 0;
    ScopedConnection c = f.flags->FlagAddedOrRemoved.connect([&](const IPlanFlagRepository::FlagChange&) { ++announced; });
    runSync(f.flags->RestorePlanFlags({f.floor, other}));
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(f.flags->GetFlagById(2), nullptr);
    EXPECT_EQ(f.flags->GetFlagsOnFloor(nullptr).size(), 2u);
    ASSERT_EQ(f.flags->GetFlagsOnFloor(other.get()).size(), 1u);
    EXPECT_EQ(f.flags->GetFlagsOnFloor(other.get())[0]->PlanFlagId(), 3);
}

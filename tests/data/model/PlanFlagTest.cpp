#include "ElementModelTestSupport.h"

#include "data/model/PlanFlag.h"
#include "data/model/PlanLocation.h"
#include "utility/Errors.h"
#include "utility/ManualClock.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(PlanFlagTest, FlagWithoutFloor)
{
    PlanFlag flag;
    auto floor = floorWithId(1);
    FakeZoneRepository zones;
    zones.zones = {squareZone(floor, QStringLiteral("Z"), 0, 0, 100)};
    EXPECT_TRUE(flag.GetFloors().isEmpty());
    EXPECT_FALSE(flag.IsOnFloor(floor.get()));
    flag.UpdateZones(&zones);
    EXPECT_EQ(flag.Zones().Count(), 0);
    EXPECT_THROW(flag.GetPosition(nullptr), ArgumentNullError);
    EXPECT_THROW(flag.GetPosition(floor.get()), KeyNotFoundError);
}

TEST(PlanFlagTest, FlagsCountZoneEdges)
{
    auto floor = floorWithId(1);
    FakeZoneRepository zones;
    zones.zones = {squareZone(floor, QStringLiteral("Z"), 0, 0, 100)};
    PlanFlag flag;
    flag.setFloor(floor);
    flag.setStoragePosition(QVector2D(110, 50)); // 10 units outside the right edge
    flag.UpdateZones(&zones);
    EXPECT_EQ(flag.Zones().Count(), 1);
    EXPECT_EQ(flag.GetPosition(floor.get()), QVector2D(110, 50));
    EXPECT_EQ(flag.GetFloors().size(), 1);
}

TEST(PlanFlagTest, CommentsLockThePositionAndCreatedComesFromTheClock)
{
    const DateTime now(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    auto clock = std::make_shared<ManualClock>(now);
    PlanFlag flag(clock);
    EXPECT_EQ(flag.Created(), now);
    PropertyLog log(flag);
    flag.setHasComments(true);
    EXPECT_TRUE(flag.IsPositionLocked());
    EXPECT_EQ(log.names, QStringList{QStringLiteral("HasComments")});
    log.names.clear();
    flag.setStoragePosition(QVector2D(0, 0));
    EXPECT_TRUE(log.names.isEmpty());
}

TEST(PlanLocationTest, EqualOnlyOnTheSameFloorObject)
{
    auto f1 = floorWithId(1);
    auto f2 = floorWithId(1);
    const PlanLocation a(f1, QVector2D(1, 2), QVector2D(3, 4));
    EXPECT_EQ(a, PlanLocation(f1, QVector2D(1, 2), QVector2D(3, 4)));
    EXPECT_NE(a, PlanLocation(f2, QVector2D(1, 2), QVector2D(3, 4)));
    EXPECT_NE(a, PlanLocation(f1, QVector2D(1, 2), QVector2D(3, 5)));
    EXPECT_EQ(a.FloorId(), 1);
    EXPECT_TRUE(a.ToString().startsWith(QStringLiteral("PlanLocation { Floor = EG")));
}

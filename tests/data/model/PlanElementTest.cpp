#include "ElementModelTestSupport.h"

#include "data/model/ElementTag.h"
#include "data/model/VanrikSystem.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(PlanElementTest, FullNameJoinsAbbreviationAndNumber)
{
    struct Case
    {
        NText number;
        QString fullName;
    };
    const Case cases[] = {
        {QStringLiteral("12"), QStringLiteral("RM 12")},
        {QStringLiteral("-3"), QStringLiteral("RM-3")},
        {QStringLiteral("RM 12"), QStringLiteral("RM 12")},
        {QStringLiteral("RM 12 "), QStringLiteral("RM 12")},
        {QStringLiteral(" 7 "), QStringLiteral("RM 7")},
        {std::nullopt, QStringLiteral("RM ")},
    };
    Sensor s(sensorType());
    for (const auto& c : cases) {
        s.setNumber(c.number);
        EXPECT_EQ(s.FullName(), c.fullName) << c.number.value_or("<null>").toStdString();
        EXPECT_EQ(s.Name(), c.fullName);
    }
    // A type without abbreviation is named by its name.
    Sensor unnamed(sensorType(QString()));
    unnamed.setNumber(QStringLiteral("1"));
    EXPECT_EQ(unnamed.FullName(), QStringLiteral("Rauchmelder 1"));
}

TEST(PlanElementTest, ExportId2AddsOneToTheFirstByteBelowFF)
{
    const std::pair<const char*, const char*> cases[] = {
        {"123456ff-0000-0000-0000-000000000000", "123457ff-0000-0000-0000-000000000000"},
        {"000010ff-0000-0000-0000-000000000000", "000011ff-0000-0000-0000-000000000000"},
        {"00000000-0000-0000-0000-000000000000", "00000001-0000-0000-0000-000000000000"},
    };
    Actor a(actorType());
    for (const auto& [id, id2] : cases) {
        a.setExportId(Guid::parse(QString::fromLatin1(id)));
        EXPECT_EQ(a.ExportId2().toString(), QString::fromLatin1(id2));
    }
}

TEST(PlanElementTest, NewElementTakesTheTypeDefaultsRestoredOneDoesNot)
{
    auto type = sensorType();
    type->setDefaultAlarmState(QStringLiteral("1"));
    type->setDefaultConnectedByWiringType(WiringType::UEW2);
    type->setDetectorTyp(DetectorType::RAS);
    Sensor fresh(type);
    Sensor restored(type, true);
    EXPECT_EQ(fresh.AlarmState(), NText(QStringLiteral("1")));
    EXPECT_EQ(fresh.ConnectedByWiringTyp(), WiringType::UEW2);
    EXPECT_EQ(fresh.DetectorType(), DetectorType::RAS);
    EXPECT_EQ(restored.AlarmState(), std::nullopt);
    EXPECT_EQ(restored.DetectorType(), DetectorType::AM);
    EXPECT_EQ(fresh.Number(), NText(QString()));
    EXPECT_FALSE(fresh.ExportId().isEmpty());
    EXPECT_THROW(Sensor(nullptr), ArgumentNullError);
}

TEST(PlanElementTest, TextPropertiesAndTheirNotifications)
{
    Actor a(actorType());
    PropertyLog log(a);
    a.setIdentificationCode(QStringLiteral("  K-17 "));
    EXPECT_EQ(a.IdentificationCode(), NText(QStringLiteral("K-17")));
    a.setIdentificationCode(QStringLiteral("   "));
    EXPECT_EQ(a.IdentificationCode(), std::nullopt);

    a.setProductName(QString());
    EXPECT_TRUE(log.has(PlanElement::ProductNameProperty)); // null and "" differ
    log.names.clear();
    a.setConnectedBy(ConnectionType::KOPPLER);
    EXPECT_EQ(log.names, (QStringList{"ConnectedBy", "ConnectedByString", "HasKoppler", "HasKopplerOrGA", "HasGA"}));
    EXPECT_TRUE(a.HasKoppler());
    a.setConnectedByString(QStringLiteral("GA"));
    EXPECT_TRUE(a.HasGA());
    EXPECT_THROW(a.setConnectedByString(QStringLiteral("ga")), ArgumentError);
    a.setConnectedByWiringTypString(QStringLiteral("UEW3"));
    EXPECT_EQ(a.ConnectedByWiringTyp(), WiringType::UEW3);
    EXPECT_THROW(a.setConnectedByWiringTypString(QStringLiteral("uew3")), ArgumentError);
    a.setPositionInRoomString(QStringLiteral("InWall"));
    EXPECT_EQ(a.PositionInRoom(), PositionInRoom::InWall);

    log.names.clear();
    a.setNumber(QStringLiteral("5"));
    EXPECT_EQ(log.names, (QStringList{"Number", "FullName"}));
    EXPECT_THROW(a.Positions(), InvalidOperationError);
}

TEST(PlanElementTest, CommaFormattedAllAlarmStates)
{
    struct Case
    {
        NText parent;
        std::vector<NText> children;
        QString expected;
    };
    const Case cases[] = {
        {QString(), {}, QStringLiteral("\"\"")},
        {QStringLiteral("1"), {QStringLiteral("1")}, QStringLiteral("1")},
        {QStringLiteral("1"), {QStringLiteral("2")}, QStringLiteral("1, 2")},
        {std::nullopt, {QStringLiteral("2")}, QStringLiteral("\"\", 2")},
    };
    for (const auto& c : cases) {
        auto parent = std::make_shared<Sensor>(sensorType(), true);
        parent->setAlarmState(c.parent);
        for (const auto& state : c.children) {
            auto child = std::make_shared<Sensor>(sensorType(), true);
            child->setAlarmState(state);
            parent->Children().Add(child);
        }
        EXPECT_EQ(parent->CommaFormattedAllAlarmStates(), c.expected);
    }
}

TEST(PlanElementTest, ChildrenAcceptOnlyAdditionsAndRemovalsAndReportTheirAlarmStates)
{
    auto parent = std::make_shared<Actor>(actorType(), true);
    auto child = std::make_shared<Actor>(actorType(), true);
    PropertyLog log(*parent);
    parent->Children().Add(child);
    EXPECT_TRUE(log.has(PlanElement::CommaFormattedAllAlarmStatesProperty));
    log.names.clear();
    child->setAlarmState(QStringLiteral("3"));
    EXPECT_TRUE(log.has(PlanElement::CommaFormattedAllAlarmStatesProperty));
    EXPECT_THROW(parent->Children().Move(0, 0), InvalidOperationError);
    EXPECT_THROW(parent->Children().Clear(), InvalidOperationError);
}

TEST(PlanElementTest, SetPositionAnnouncesNewFloorsAndKeepsZonesUnique)
{
    auto floor = floorWithId(1);
    auto zone = squareZone(floor, QStringLiteral("Z1"), 0, 0, 100);
    FakeZoneRepository zones;
    zones.zones = {zone};
    Sensor s(sensorType());
    PropertyLog log(s);

    s.SetPosition(floor, QVector2D(50, 50), &zones);
    EXPECT_TRUE(log.has(PlanElement::AddedToFloorProperty));
    EXPECT_TRUE(log.has(PlanElement::PositionsProperty));
    EXPECT_TRUE(log.has(PlanElement::PrintLocationProperty));
    EXPECT_EQ(s.Zones().items(), std::vector<std::shared_ptr<Zone>>{zone});

    log.names.clear();
    s.SetPosition(floor, QVector2D(60, 60), &zones, false, {zone});
    EXPECT_EQ(log.count(PlanElement::PositionsProperty), 1);
    EXPECT_FALSE(log.has(PlanElement::AddedToFloorProperty));
    EXPECT_FALSE(log.has(PlanElement::PrintLocationProperty));
    EXPECT_EQ(s.Zones().Count(), 1);
    EXPECT_EQ(s.GetPosition(floor.get()), QVector2D(60, 60));
    EXPECT_EQ(s.PrintLocation(), QStringLiteral("EG: Z1"));

    auto other = floorWithId(2, QStringLiteral("OG"));
    EXPECT_THROW(s.GetPosition(other.get()), KeyNotFoundError);
    s.RemoveFromFloor(floor, &zones);
    EXPECT_TRUE(s.GetFloors().isEmpty());
    EXPECT_EQ(s.Zones().Count(), 0);
}

TEST(PlanElementTest, ActuatorsCountZoneEdgesSensorsDoNot)
{
    auto floor = floorWithId(1);
    FakeZoneRepository zones;
    zones.zones = {squareZone(floor, QStringLiteral("Z"), 0, 0, 100)};
    Sensor s(sensorType());
    Actor a(actorType());
    // 15 units to the right of the zone's right edge, the perpendicular foot on that edge.
    s.SetPosition(floor, QVector2D(115, 50), &zones);
    a.SetPosition(floor, QVector2D(115, 50), &zones);
    EXPECT_EQ(s.Zones().Count(), 0);
    EXPECT_EQ(a.Zones().Count(), 1);
}

TEST(PlanElementTest, UpdateZonesReplacesOnlyWhenTheListDiffers)
{
    auto floor = floorWithId(1);
    auto z1 = squareZone(floor, QStringLiteral("Z1"), 0, 0, 100);
    auto z2 = squareZone(floor, QStringLiteral("Z2"), 0, 0, 100);
    FakeZoneRepository zones;
    zones.zones = {z1, z2};
    Sensor s(sensorType());
    s.SetPosition(floor, QVector2D(50, 50), &zones);
    int changes = 0;
    ScopedConnection c = s.ZonesChanged.connect([&](const PlanElement::ZoneChange&) { ++changes; });
    s.UpdateZones(&zones);
    EXPECT_EQ(changes, 0);
    zones.zones = {z2, z1};
    s.UpdateZones(&zones);
    EXPECT_EQ(changes, 3); // reset, then one addition each
    EXPECT_EQ(s.Zones().at(0), z2);
    EXPECT_THROW(s.UpdateZones(nullptr), ArgumentNullError);
}

TEST(PlanElementTest, ManualZonesAreKeptWhenTurnedOnAndClearedWhenTurnedOff)
{
    auto floor = floorWithId(1);
    auto z1 = squareZone(floor, QStringLiteral("Z1"), 0, 0, 100);
    FakeZoneRepository zones;
    zones.zones = {z1};
    Sensor s(sensorType());
    s.SetPosition(floor, QVector2D(50, 50), &zones);
    std::vector<CollectionChangeAction> actions;
    ScopedConnection c = s.ZonesChanged.connect([&](const PlanElement::ZoneChange& ch) { actions.push_back(ch.action); });
    s.setZonesManualOverride(true);
    EXPECT_EQ(actions, (std::vector{CollectionChangeAction::Remove, CollectionChangeAction::Add}));
    EXPECT_EQ(s.Zones().Count(), 1);
    zones.zones.clear();
    s.UpdateZones(&zones); // manual zones stay
    EXPECT_EQ(s.Zones().Count(), 1);
    s.setZonesManualOverride(false);
    EXPECT_EQ(s.Zones().Count(), 0);
}

TEST(PlanElementTest, TagsSystemsAndTheFavouriteMark)
{
    auto s = std::make_shared<Sensor>(sensorType());
    EXPECT_FALSE(s->IsFavorite());
    EXPECT_THROW(s->setIsFavorite(true), InvalidOperationError);

    auto favourite = std::make_shared<ElementTag>(QStringLiteral("_vanrik_favorite"));
    s->setFavoriteTag(favourite);
    PropertyLog log(*s);
    s->setIsFavorite(true);
    EXPECT_TRUE(s->IsFavorite());
    EXPECT_TRUE(favourite->Elements().Contains(s.get()));
    EXPECT_TRUE(log.has(PlanElement::IsFavoriteProperty));

    auto first = std::make_shared<VanrikSystem>(QStringLiteral("A00001"));
    auto second = std::make_shared<VanrikSystem>(QStringLiteral("A00002"));
    s->setMainSystem(first);
    EXPECT_EQ(s->MainSystem(), first);
    s->setMainSystem(second);
    EXPECT_EQ(s->MainSystem(), second);
    EXPECT_FALSE(first->Elements().Contains(s.get()));
    EXPECT_EQ(s->Tags().Count(), 2); // the favourite tag and the second system
    s->setMainSystem(nullptr);
    EXPECT_EQ(s->MainSystem(), nullptr);
    EXPECT_EQ(second->Elements().Count(), 0);
}

TEST(PlanElementTest, CloneCopiesTheFamilyButNotIdentityOrPlacement)
{
    auto parent = std::make_shared<Actor>(actorType());
    parent->setNumber(QStringLiteral("7"));
    parent->setIdentificationCode(QStringLiteral("X1"));
    parent->setIsAutonomous(true);
    parent->setPlanElementId(42);
    parent->SetPosition(floorWithId(1), QVector2D(1, 2), nullptr);
    auto child = std::make_shared<Actor>(actorType(), true);
    child->setAlarmState(QStringLiteral("2"));
    parent->Children().Add(child);
    child->setParent(parent);

    auto clone = parent->Clone(false);
    EXPECT_EQ(clone->Number(), parent->Number());
    EXPECT_EQ(clone->IdentificationCode(), std::nullopt);
    EXPECT_FALSE(clone->IsAutonomous());
    EXPECT_EQ(clone->PlanElementId(), std::nullopt);
    EXPECT_NE(clone->ExportId(), parent->ExportId());
    EXPECT_TRUE(clone->GetFloors().isEmpty());
    ASSERT_EQ(clone->Children().Count(), 1);
    EXPECT_EQ(clone->Children().at(0)->Parent(), clone);
    EXPECT_EQ(clone->Children().at(0)->AlarmState(), NText(QStringLiteral("2")));
    EXPECT_EQ(parent->Clone(true)->Children().Count(), 0);
}

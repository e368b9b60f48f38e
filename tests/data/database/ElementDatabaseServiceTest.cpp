#include "data/database/ElementFileFixture.h"

#include "utility/Errors.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kConnections = QStringLiteral(
    "SELECT s.PlanElementId, a.PlanElementId FROM Sensor_Actor_Connections c JOIN Sensors s ON s.Id = c.Sensor "
    "JOIN Actors a ON a.Id = c.Actor ORDER BY 1, 2");

QString id(const PlanElement& e)
{
    return QString::number(*e.PlanElementId());
}

} // namespace

TEST(ElementDatabaseServiceTest, EveryStepOfAnElementIsWrittenThrough)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto actuator = std::make_shared<Actor>(file.damper);
    actuator->SetPosition(file.floor1, QVector2D(10, 10), nullptr);
    runSync(repo.AddElement(actuator, false, false));

    auto sensor = std::make_shared<Sensor>(file.smoke);
    sensor->setNumber(QStringLiteral("1"));
    sensor->SetPosition(file.floor1, QVector2D(12.5f, -3), file.zones.get());
    runSync(repo.AddElement(sensor, false, false));
    const QString s = id(*sensor);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name, ExportID FROM PlanElements WHERE Id = ") + s),
              QStringList{QStringLiteral("1|") + sensor->ExportId().toString()});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT FloorId, Point FROM PlanElementLocation WHERE PlanElementId = ") + s),
              QStringList{QStringLiteral("1|(12.5;-3)")});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Type, DetectorType, AlarmStateColor FROM Sensors")),
              QStringList{file.smoke->Identifier().toString() + QStringLiteral("|0|#FF0000FF")});

    // Moved on the floor, then onto a second floor and off the first.
    sensor->SetPosition(file.floor1, QVector2D(20, 30), file.zones.get());
    EXPECT_EQ(file.rows(QStringLiteral("SELECT FloorId, Point FROM PlanElementLocation WHERE PlanElementId = ") + s),
              QStringList{QStringLiteral("1|(20;30)")});
    sensor->SetPosition(file.floor2, QVector2D(1, 2), file.zones.get());
    sensor->RemoveFromFloor(file.floor1, file.zones.get());
    EXPECT_EQ(file.rows(QStringLiteral("SELECT FloorId, Point FROM PlanElementLocation WHERE PlanElementId = ") + s),
              QStringList{QStringLiteral("2|(1;2)")});

    sensor->setNumber(QStringLiteral("2"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM PlanElements WHERE Id = ") + s), QStringList{"2"});

    sensor->AddRelatedElement(actuator);
    EXPECT_EQ(file.rows(kConnections), QStringList{s + u'|' + id(*actuator)});

    sensor->setAlarmStateColor(VanrikColor(0, 0, 255, 255));
    actuator->setIsAutonomous(true);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT AlarmStateColor FROM Sensors")), QStringList{"#0000FFFF"});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT IsAutonomous FROM Actors")), QStringList{"1"});

    runSync(repo.DeleteElement(actuator));
    EXPECT_TRUE(file.rows(kConnections).isEmpty());
    EXPECT_TRUE(sensor->RelatedElements().Count() == 0);
    runSync(repo.DeleteElement(sensor));
    for (const char* table : {"PlanElements", "Sensors", "Actors", "PlanElementLocation", "Sensor_Actor_Connections"})
        EXPECT_TRUE(file.rows(QStringLiteral("SELECT * FROM ") + QLatin1String(table)).isEmpty()) << table;
    EXPECT_TRUE(file.analytics->events.contains(QStringLiteral("AddElement")));
    EXPECT_TRUE(file.analytics->events.contains(QStringLiteral("DeleteElement")));
}

TEST(ElementDatabaseServiceTest, ConnectionDiffWritesOnlyTheDifference)
{
    ElementFile file;
    auto& repo = *file.repository;
    std::vector<std::shared_ptr<Actor>> a;
    for (int i = 0; i < 3; ++i) {
        a.push_back(std::make_shared<Actor>(file.damper));
        runSync(repo.AddElement(a.back(), true, true));
    }
    auto sensor = std::make_shared<Sensor>(file.smoke);
    sensor->AddRelatedActuators({a[0], a[1]});
    runSync(repo.AddElement(sensor, true, true)); // connections made before the insert are stored with it
    const QString s = id(*sensor);
    EXPECT_EQ(file.rows(kConnections), (QStringList{s + u'|' + id(*a[0]), s + u'|' + id(*a[1])}));
    const QStringList keptRow =
        file.rows(QStringLiteral("SELECT Id FROM Sensor_Actor_Connections WHERE Actor = %1").arg(a[1]->ActorId()));

    // One change announced once: the stored rows are brought to the new set in one pass.
    sensor->RelatedElements().setIsPaused(true);
    sensor->RemoveRelatedElement(a[0]);
    sensor->AddRelatedElement(a[2]);
    sensor->RelatedElements().setIsPaused(false);
    EXPECT_EQ(file.rows(kConnections), (QStringList{s + u'|' + id(*a[1]), s + u'|' + id(*a[2])}));
    // The row that stays is not rewritten.
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Id FROM Sensor_Actor_Connections WHERE Actor = %1").arg(a[1]->ActorId())),
              keptRow);
}

TEST(ElementDatabaseServiceTest, LoadRestoresWhatWasStored)
{
    ElementFile file;
    auto zone = squareZone(file.floor1, QStringLiteral("Z"), 0, 0, 100, 1);
    file.database->ExecuteQueryRaw(QStringLiteral("INSERT INTO Zones (Id, Name) VALUES (1, 'Z');"));
    file.zones->zones = {zone};
    {
        auto& repo = *file.repository;
        auto actuator = std::make_shared<Actor>(file.damper);
        actuator->setNumber(QStringLiteral("7"));
        actuator->setConnectedBy(ConnectionType::KOPPLER);
        actuator->setIdentificationCode(QStringLiteral("K1"));
        actuator->setIsOutside(true);
        actuator->SetPosition(file.floor2, QVector2D(5, 6), nullptr);
        runSync(repo.AddElement(actuator, true, true));
        actuator->setIsAutonomous(true);
        actuator->setKopplerISP(QStringLiteral("12"));
        runSync(actuator->AddChild(QStringLiteral("2"), &repo, nullptr));

        auto sensor = std::make_shared<Sensor>(file.smoke);
        sensor->setNumber(QStringLiteral("1"));
        sensor->setDetectorType(DetectorType::NAM);
        sensor->SetPosition(file.floor1, QVector2D(50, 50), file.zones.get());
        runSync(repo.AddElement(sensor, true, true));
        sensor->setZonesManualOverride(true); // the computed zone becomes a stored manual one
        sensor->AddRelatedElement(actuator->Children().at(0));
        EXPECT_EQ(file.rows(QStringLiteral("SELECT Zone FROM PlanElements_Zones_Connections")), QStringList{"1"});
    }

    const auto loaded = file.load();
    ASSERT_EQ(loaded.size(), 2u);
    auto sensor = std::dynamic_pointer_cast<Sensor>(loaded[0]);
    auto actuator = std::dynamic_pointer_cast<Actor>(loaded[1]);
    ASSERT_TRUE(sensor && actuator);
    EXPECT_EQ(sensor->Number(), NText(QStringLiteral("1")));
    EXPECT_EQ(sensor->DetectorType(), DetectorType::NAM);
    EXPECT_TRUE(sensor->ZonesManualOverride());
    EXPECT_EQ(sensor->Zones().items(), std::vector<std::shared_ptr<Zone>>{zone});
    EXPECT_EQ(sensor->GetPosition(file.floor1.get()), QVector2D(50, 50));
    EXPECT_EQ(actuator->KopplerISP(), NText(QStringLiteral("12")));
    EXPECT_EQ(actuator->ConnectedBy(), ConnectionType::KOPPLER);
    EXPECT_EQ(actuator->IdentificationCode(), NText(QStringLiteral("K1")));
    EXPECT_TRUE(actuator->IsOutside());
    EXPECT_TRUE(actuator->IsAutonomous());
    EXPECT_EQ(actuator->GetFloors().front(), file.floor2);
    ASSERT_EQ(actuator->Children().Count(), 1);
    auto child = std::dynamic_pointer_cast<Actor>(actuator->Children().at(0));
    EXPECT_EQ(child->Parent(), actuator);
    EXPECT_EQ(child->AlarmStateAbbreviation(), NText(QStringLiteral("B1")));
    EXPECT_EQ(sensor->RelatedElements().toVector(), std::vector<std::shared_ptr<Actor>>{child});
    // Coupler details changed after the insert carry their stamp.
    EXPECT_TRUE(actuator->ConnectionDetailsUpdated().has_value());
    EXPECT_EQ(file.repository->GetActuatorsAndChildActuators().size(), 2u);
}

TEST(ElementDatabaseServiceTest, LoadToleratesMissingTypesOrphansAndDeletedZones)
{
    ElementFile file;
    auto deletedZone = squareZone(file.floor1, QStringLiteral("Z"), 0, 0, 100, 1);
    deletedZone->SetIsDeleted(DateTime(2025, 1, 1));
    file.zones->zones = {deletedZone};
    auto unknownType = actorType(QStringLiteral("X"));
    std::shared_ptr<Sensor> sensor;
    std::shared_ptr<Actor> stray;
    {
        auto& repo = *file.repository;
        stray = std::make_shared<Actor>(unknownType);
        runSync(repo.AddElement(stray, true, true));
        auto known = std::make_shared<Actor>(file.damper);
        runSync(repo.AddElement(known, true, true));
        sensor = std::make_shared<Sensor>(file.smoke);
        sensor->AddRelatedActuators({stray, known});
        runSync(repo.AddElement(sensor, true, true));
        auto parent = std::make_shared<Sensor>(file.smoke);
        runSync(repo.AddElement(parent, true, true));
        runSync(parent->AddChild(QStringLiteral("2"), &repo, nullptr));
        file.database->ExecuteQueryRaw(QStringLiteral("UPDATE PlanElements SET Deleted = 1 WHERE Id = ") + id(*parent));
        file.database->ExecuteQueryRaw(QStringLiteral("INSERT INTO Zones (Id, Name) VALUES (1, 'Z');"));
        file.database->ExecuteQueryRaw(
            QStringLiteral("INSERT INTO PlanElements_Zones_Connections (PlanElement, Zone) VALUES (%1, 1);").arg(id(*sensor)));
        file.database->ExecuteQueryRaw(QStringLiteral("UPDATE Sensors SET AlarmStateColor = NULL, DetectorType = 6;"));
        file.database->ExecuteQueryRaw(QStringLiteral("UPDATE PlanElements SET PositionInRoom = -1, ConnectedBy = 3 "
                                                      "WHERE Id = ") + id(*sensor));
        file.database->ExecuteQueryRaw(QStringLiteral("UPDATE PlanElements SET ExportID = ' ', IdentificationCode = "
                                                      "' C9 ' WHERE Id = ") + id(*sensor));
    }

    const auto loaded = file.load();
    ASSERT_EQ(loaded.size(), 3u); // known actuator, sensor, orphaned alarm state
    std::shared_ptr<Sensor> loadedSensor, orphan;
    for (const auto& e : loaded) {
        if (auto s = std::dynamic_pointer_cast<Sensor>(e))
            (s->AlarmState() == NText(QStringLiteral("2")) ? orphan : loadedSensor) = s;
    }
    ASSERT_TRUE(loadedSensor && orphan);
    EXPECT_EQ(orphan->Parent(), nullptr);
    EXPECT_TRUE(file.logger->contains(QStringLiteral("is not loaded; it is loaded without parent")));
    EXPECT_EQ(orphan->AlarmStateColor(), VanrikColor(0xFF, 0xFF, 0x00, 0xFF)); // a child without colour: yellow
    EXPECT_EQ(loadedSensor->AlarmStateColor(), VanrikColor(0xFF, 0x00, 0x00, 0xFF));
    EXPECT_EQ(loadedSensor->Zones().Count(), 0);
    EXPECT_EQ(loadedSensor->IdentificationCode(), NText(QStringLiteral("C9")));
    // Unknown enumeration numbers read as the first member, each with a warning.
    EXPECT_EQ(loadedSensor->PositionInRoom(), PositionInRoom(0));
    EXPECT_EQ(loadedSensor->ConnectedBy(), ConnectionType(0));
    EXPECT_EQ(loadedSensor->DetectorType(), DetectorType(0));
    const QString row = QStringLiteral("PlanElements row ") + id(*loadedSensor);
    EXPECT_TRUE(file.logger->contains(row + QStringLiteral(" has the unknown position in room -1")));
    EXPECT_TRUE(file.logger->contains(row + QStringLiteral(" has the unknown connection type 3")));
    EXPECT_TRUE(file.logger->contains(row + QStringLiteral(" has the unknown detector type 6")));
    // The blank export id was replaced and stored.
    EXPECT_FALSE(loadedSensor->ExportId().isEmpty());
    EXPECT_EQ(file.rows(QStringLiteral("SELECT ExportID FROM PlanElements WHERE Id = ") + id(*loadedSensor)),
              QStringList{loadedSensor->ExportId().toString()});

    // Changing the connections keeps the one to the actuator that was not loaded.
    ASSERT_EQ(loadedSensor->RelatedElements().Count(), 1);
    loadedSensor->RelatedElements().Clear();
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Actor FROM Sensor_Actor_Connections")),
              QStringList{QString::number(stray->ActorId())});
}

// A child loaded on its own because its parent's row was left out keeps the parent its row names when it is edited;
// a parent given to it later is stored as any other.
TEST(ElementDatabaseServiceTest, AChildWhoseParentIsNotLoadedKeepsItsStoredParentWhenEdited)
{
    struct Case
    {
        const char* name;
        const char* leaveOut; // %1: the parent's row id
    };
    for (const Case c : {Case{"deleted parent", "UPDATE PlanElements SET Deleted = 1 WHERE Id = %1"},
                         Case{"parent of a missing type",
                              "UPDATE Sensors SET Type = '0badc0de-0000-0000-0000-000000000001' WHERE PlanElementId = %1"}}) {
        SCOPED_TRACE(c.name);
        ElementFile file;
        QString parentId;
        {
            auto& repo = *file.repository;
            auto parent = std::make_shared<Sensor>(file.smoke);
            runSync(repo.AddElement(parent, true, true));
            runSync(parent->AddChild(QStringLiteral("2"), &repo, nullptr));
            runSync(repo.AddElement(std::make_shared<Sensor>(file.smoke), true, true));
            parentId = id(*parent);
            file.database->ExecuteQueryRaw(QString::fromLatin1(c.leaveOut).arg(parentId));
        }
        const auto loaded = file.load();
        ASSERT_EQ(loaded.size(), 2u);
        const auto orphan = loaded[0]->AlarmState() == NText(QStringLiteral("2")) ? loaded[0] : loaded[1];
        const auto other = orphan == loaded[0] ? loaded[1] : loaded[0];
        ASSERT_EQ(orphan->Parent(), nullptr);
        const QString parentOf = QStringLiteral("SELECT Name, Parent FROM PlanElements WHERE Id = ") + id(*orphan);

        orphan->setNumber(QStringLiteral("9"));
        EXPECT_EQ(file.rows(parentOf), QStringList{QStringLiteral("9|") + parentId});
        orphan->setParent(other);
        EXPECT_EQ(file.rows(parentOf), QStringList{QStringLiteral("9|") + id(*other)});
        orphan->setParent(nullptr);
        EXPECT_EQ(file.rows(parentOf), QStringList{QStringLiteral("9|NULL")});
    }
}

// The load narrows each element's zone tests down by the areas' boxes; the zones must be those the
// plain test against every zone of the floor gives.
TEST(ElementDatabaseServiceTest, LoadedElementsLieInTheZonesTheirPositionsGive)
{
    ElementFile file;
    auto a = squareZone(file.floor1, QStringLiteral("A"), 0, 0, 100, 1);
    auto b = squareZone(file.floor1, QStringLiteral("B"), 90, 0, 100, 2);
    auto c = squareZone(file.floor1, QStringLiteral("C"), 1000, 1000, 50, 3);
    auto d = squareZone(file.floor1, QStringLiteral("D"), 300, 0, 50, 4);
    d->AddNewZoneArea(file.floor1, QVector2D(300, 200))->SetPoints({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    file.zones->zones = {a, b, c, d};

    struct Case
    {
        bool actuator;
        QVector2D point;
        QStringList zones;
    };
    const Case cases[] = {
        {false, {50, 50}, {"A"}},
        {false, {95, 50}, {"A", "B"}},       // where two zones overlap, both in list order
        {false, {205, 50}, {}},              // 15 outside B: a sensor is not in it
        {true, {205, 50}, {"B"}},            // an actuator is, within edge reach
        {true, {260, 50}, {}},               // 40 from D's edge, 70 from B's
        {false, {325, 225}, {"D"}},          // D's second area
        {true, {985, 1025}, {"C"}},          // near a zone far from the origin
        {false, {5000, 5000}, {}},
    };
    {
        auto& repo = *file.repository;
        int number = 0;
        for (const Case& k : cases) {
            PlanElement::Ptr e = k.actuator ? PlanElement::Ptr(std::make_shared<Actor>(file.damper))
                                            : PlanElement::Ptr(std::make_shared<Sensor>(file.smoke));
            e->setNumber(QString::number(++number));
            e->SetPosition(file.floor1, k.point, file.zones.get());
            runSync(repo.AddElement(e, true, true));
        }
    }

    std::map<QString, PlanElement::Ptr> byNumber;
    for (const auto& e : file.load())
        byNumber[*e->Number()] = e;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& e = byNumber.at(QString::number(i + 1));
        QStringList names;
        for (const auto& zone : e->Zones())
            names << zone->Name();
        EXPECT_EQ(names, cases[i].zones) << "case " << i + 1;
        const auto loaded = e->Zones().items();
        e->UpdateZones(file.zones.get());
        EXPECT_EQ(e->Zones().items(), loaded) << "case " << i + 1;
    }
}

// The same across a whole floor: points on and beside every edge, between the zones and far outside them.
TEST(ElementDatabaseServiceTest, LoadedZonesMatchThePlainTestAcrossTheFloor)
{
    ElementFile file;
    std::vector<std::shared_ptr<Zone>> zones;
    for (int i = 0; i < 12; ++i)
        zones.push_back(squareZone(file.floor1, QStringLiteral("Z%1").arg(i), float(i % 4) * 140, float(i / 4) * 170,
                                   float(60 + 15 * (i % 3)), i + 1));
    file.zones->zones = zones;
    std::vector<QVector2D> points;
    for (float x = -60; x <= 700; x += 13.5f)
        for (float y = -60; y <= 620; y += 17.25f)
            points.emplace_back(x, y);
    points.emplace_back(0, 0);
    points.emplace_back(60, 60);
    points.emplace_back(-1e7f, 3e7f);
    int number = 0;
    for (const QVector2D& point : points) {
        PlanElement::Ptr e = ++number % 2 ? PlanElement::Ptr(std::make_shared<Actor>(file.damper))
                                          : PlanElement::Ptr(std::make_shared<Sensor>(file.smoke));
        e->setNumber(QString::number(number));
        e->SetPosition(file.floor1, point, file.zones.get());
        runSync(file.repository->AddElement(e, true, true));
    }
    int inSomeZone = 0;
    for (const auto& e : file.load()) {
        const auto loaded = e->Zones().items();
        inSomeZone += loaded.empty() ? 0 : 1;
        e->UpdateZones(file.zones.get());
        EXPECT_EQ(e->Zones().items(), loaded) << "element " << e->Number()->toStdString();
    }
    EXPECT_GT(inSomeZone, 100);
}

TEST(ElementDatabaseServiceTest, WiringAndCouplerChangesAreStampedOtherPropertiesAreNot)
{
    ElementFile file;
    file.login->mail = QStringLiteral("planer@example.org");
    auto sensor = std::make_shared<Sensor>(file.smoke);
    runSync(file.repository->AddElement(sensor, true, true));
    const QString select = QStringLiteral("SELECT ConnectionWiring, ConnectedByWiringTypUpdated, "
                                          "ConnectedByWiringTypAuthor, ConnectionDetailsUpdated FROM PlanElements");
    const int before = file.db->transactions;
    sensor->setConnectedByWiringTypAuthor(QStringLiteral("nobody")); // not stored on its own
    EXPECT_EQ(file.db->transactions, before);

    sensor->setConnectedByWiringTyp(WiringType::UEW1);
    const QString ticks = QString::number(file.clock->now().ticks());
    EXPECT_EQ(file.rows(select), QStringList{QStringLiteral("1|") + ticks + QStringLiteral("|planer@example.org|NULL")});
    EXPECT_EQ(sensor->ConnectedByWiringTypAuthor(), NText(QStringLiteral("planer@example.org")));

    file.login->mail.reset();
    sensor->setKoppelpunkt(QStringLiteral("K"));
    EXPECT_EQ(sensor->ConnectionDetailsAuthor(), std::nullopt);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Koppelpunkt, ConnectionDetailsUpdated FROM PlanElements")),
              QStringList{QStringLiteral("K|") + ticks});
}

TEST(ElementDatabaseServiceTest, ZoneLinksAreStoredOnlyForManualZones)
{
    ElementFile file;
    file.database->ExecuteQueryRaw(QStringLiteral("INSERT INTO Zones (Id, Name) VALUES (1, 'A'), (2, 'B');"));
    auto a = squareZone(file.floor1, QStringLiteral("A"), 0, 0, 10, 1);
    auto b = squareZone(file.floor1, QStringLiteral("B"), 0, 0, 10, 2);
    auto actuator = std::make_shared<Actor>(file.damper);
    runSync(file.repository->AddElement(actuator, true, true));
    const QString links = QStringLiteral("SELECT Zone FROM PlanElements_Zones_Connections ORDER BY Zone");

    actuator->Zones().Add(a);
    EXPECT_TRUE(file.rows(links).isEmpty());
    actuator->setZonesManualOverride(true);
    actuator->Zones().Add(b);
    EXPECT_EQ(file.rows(links), (QStringList{"1", "2"}));
    actuator->Zones().Remove(a);
    EXPECT_EQ(file.rows(links), QStringList{"2"});
    actuator->setZonesManualOverride(false);
    EXPECT_TRUE(file.rows(links).isEmpty());
}

TEST(ElementDatabaseServiceTest, FailedPositionWriteIsReportedAndFreesTheLock)
{
    ElementFile file;
    auto actuator = std::make_shared<Actor>(file.damper);
    runSync(file.repository->AddElement(actuator, true, true));
    auto unsaved = std::make_shared<Floor>(QStringLiteral("neu"));
    actuator->SetPosition(unsaved, QVector2D(1, 1), nullptr);
    EXPECT_EQ(file.telemetry->failures.size(), 1u);
    actuator->setNumber(QStringLiteral("9"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM PlanElements")), QStringList{"9"});

    // A stored element is not inserted twice.
    const int before = file.db->transactions;
    runSync(file.service->InsertPlanElement(actuator));
    EXPECT_EQ(file.db->transactions, before);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM PlanElements")), QStringList{"1"});
}

// Parents that form a ring would leave its elements without a top-level element to show them by: the link that
// closes the ring is left out, every element is loaded, and the log says which.
TEST(ElementDatabaseServiceTest, AParentRingIsBrokenAndEveryElementLoaded)
{
    ElementFile file;
    std::vector<std::shared_ptr<Sensor>> ring;
    for (int i = 0; i < 3; ++i) {
        ring.push_back(std::make_shared<Sensor>(file.smoke));
        runSync(file.repository->AddElement(ring.back(), true, true));
    }
    for (int i = 0; i < 3; ++i)
        file.database->ExecuteQueryRaw(QStringLiteral("UPDATE PlanElements SET Parent = %1 WHERE Id = %2;")
                                           .arg(id(*ring[std::size_t((i + 1) % 3)]), id(*ring[std::size_t(i)])));

    // One of them heads the chain of the other two.
    EXPECT_EQ(file.load().size(), 1u);
    EXPECT_EQ(file.repository->GetSensorsAndChildSensors().size(), 3u);
    EXPECT_TRUE(file.logger->contains(QStringLiteral("which descends from it; it is loaded without parent")));
}

namespace {

// The stored partners of the sensor and those of its set, as element ids in order.
QStringList storedPartners(const ElementFile& file, const Sensor& sensor)
{
    return file.rows(QStringLiteral("SELECT a.PlanElementId FROM Sensor_Actor_Connections c JOIN Actors a ON a.Id = "
                                    "c.Actor WHERE c.Sensor = %1 ORDER BY 1")
                         .arg(sensor.SensorId()));
}

QStringList partnersInTheModel(const Sensor& sensor)
{
    std::vector<qint64> ids;
    for (const auto& actuator : sensor.RelatedElements().toVector())
        ids.push_back(*actuator->PlanElementId());
    std::sort(ids.begin(), ids.end());
    QStringList result;
    for (qint64 elementId : ids)
        result.append(QString::number(elementId));
    return result;
}

} // namespace

// The generator's road: every unit adds actuators that many stored sensors connect to. What a flush reads and runs
// stays the same however many connections the earlier units stored.
TEST(ElementDatabaseServiceTest, AFlushOfNewConnectionsDoesNotGrowWithTheConnectionsStored)
{
    ElementFile file;
    auto& repo = *file.repository;
    constexpr int kSensors = 20;
    constexpr int kUnits = 5;
    std::vector<std::shared_ptr<Sensor>> sensors;
    repo.BeginBulkWrite();
    for (int i = 0; i < kSensors; ++i) {
        sensors.push_back(std::make_shared<Sensor>(file.smoke));
        runSync(repo.AddElement(sensors.back(), true, true));
    }
    runSync(repo.EndBulkWrite());

    std::vector<int> statements;
    std::vector<long long> valuesRead;
    for (int unit = 0; unit < kUnits; ++unit) {
        repo.BeginBulkWrite();
        for (int i = 0; i < 2; ++i) {
            auto actuator = std::make_shared<Actor>(file.damper);
            runSync(repo.AddElement(actuator, true, true));
            for (const auto& sensor : sensors)
                sensor->AddRelatedElement(actuator);
        }
        const int statementsBefore = file.db->statements;
        const long long readBefore = file.db->valuesRead;
        runSync(repo.EndBulkWrite());
        statements.push_back(file.db->statements - statementsBefore);
        valuesRead.push_back(file.db->valuesRead - readBefore);
    }
    EXPECT_EQ(statements, std::vector<int>(kUnits, statements.front()));
    EXPECT_EQ(valuesRead, std::vector<long long>(kUnits, 0));
    EXPECT_EQ(file.rows(kConnections).size(), kSensors * kUnits * 2);
    for (const auto& sensor : sensors)
        EXPECT_EQ(storedPartners(file, *sensor), partnersInTheModel(*sensor));
}

// Where the file may hold something else than the sensor's set, the next write compares the two and repairs it.
TEST(ElementDatabaseServiceTest, AStoreThatDriftedFromTheModelIsRepairedByTheNextWrite)
{
    struct Drift
    {
        const char* name;
        // Makes the file and the sensor's set differ; the sensor and its actuators may be new objects afterwards.
        std::function<void(ElementFile&, std::shared_ptr<Sensor>&, std::vector<std::shared_ptr<Actor>>&)> make;
    };
    const Drift drifts[] = {
        {"a connection made while nothing is written",
         [](ElementFile& file, std::shared_ptr<Sensor>& sensor, std::vector<std::shared_ptr<Actor>>& a) {
             file.service->setWriteThroughSuspended(true);
             sensor->AddRelatedElement(a[1]);
             file.service->setWriteThroughSuspended(false);
         }},
        {"a flush the file refused after it had written the sensor's rows",
         [](ElementFile& file, std::shared_ptr<Sensor>& sensor, std::vector<std::shared_ptr<Actor>>& a) {
             auto other = std::make_shared<Sensor>(file.smoke);
             runSync(file.repository->AddElement(other, true, true));
             file.database->ExecuteQueryRaw(QStringLiteral("CREATE TEMP TRIGGER Refuse BEFORE INSERT ON "
                                                           "Sensor_Actor_Connections WHEN NEW.Sensor = %1 BEGIN "
                                                           "SELECT RAISE(ABORT, 'refused'); END;")
                                                .arg(other->SensorId()));
             file.repository->BeginBulkWrite();
             sensor->AddRelatedElement(a[1]);
             other->AddRelatedElement(a[1]);
             EXPECT_ANY_THROW(runSync(file.repository->EndBulkWrite()));
             file.database->ExecuteQueryRaw(QStringLiteral("DROP TRIGGER Refuse;"));
         }},
        {"a flush inside an import's unit that was rolled back",
         [](ElementFile& file, std::shared_ptr<Sensor>& sensor, std::vector<std::shared_ptr<Actor>>& a) {
             runSync(file.db->BeginUnit());
             {
                 IDatabase::UnitJoin join(*file.db);
                 file.repository->BeginBulkWrite();
                 sensor->AddRelatedElement(a[1]);
                 runSync(file.repository->EndBulkWrite());
             }
             file.db->RollbackUnit();
         }},
        {"rows changed behind the model before it was opened again",
         [](ElementFile& file, std::shared_ptr<Sensor>& sensor, std::vector<std::shared_ptr<Actor>>& a) {
             const qint64 sensorElement = *sensor->PlanElementId();
             const auto loaded = file.load();
             for (const auto& element : loaded) {
                 if (element->PlanElementId() == sensorElement)
                     sensor = std::dynamic_pointer_cast<Sensor>(element);
                 for (auto& actuator : a) {
                     if (element->PlanElementId() == actuator->PlanElementId())
                         actuator = std::dynamic_pointer_cast<Actor>(element);
                 }
             }
             file.database->ExecuteQueryRaw(QStringLiteral("DELETE FROM Sensor_Actor_Connections;"));
         }},
    };
    for (const Drift& drift : drifts) {
        SCOPED_TRACE(drift.name);
        ElementFile file;
        std::vector<std::shared_ptr<Actor>> a;
        for (int i = 0; i < 3; ++i) {
            a.push_back(std::make_shared<Actor>(file.damper));
            runSync(file.repository->AddElement(a.back(), true, true));
        }
        auto sensor = std::make_shared<Sensor>(file.smoke);
        sensor->AddRelatedElement(a[0]);
        runSync(file.repository->AddElement(sensor, true, true));
        ASSERT_EQ(storedPartners(file, *sensor), partnersInTheModel(*sensor));

        drift.make(file, sensor, a);
        ASSERT_NE(storedPartners(file, *sensor), partnersInTheModel(*sensor));

        file.repository->BeginBulkWrite();
        sensor->AddRelatedElement(a[2]);
        runSync(file.repository->EndBulkWrite());
        EXPECT_EQ(storedPartners(file, *sensor), partnersInTheModel(*sensor));
    }
}

#include "data/database/ElementFileFixture.h"
#include "data/model/Zone.h"
#include "data/service/EditorFixture.h"

#include "data/service/ICreateElementService.h"
#include "sqlite/SQLiteException.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<Actortype> globalActorType(ElementFile& file)
{
    auto t = actorType(QStringLiteral("BMZ"));
    t->setGlobal(true);
    runSync(file.types->InsertActorType(t, std::nullopt));
    return t;
}

} // namespace

TEST(ElementRepositoryTest, NewSensorIsAnnouncedStoredAndConnectedAutomaticallyInOneTransaction)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto global = globalActorType(file);
    std::vector<std::shared_ptr<Actor>> panels;
    for (int i = 0; i < 3; ++i) {
        panels.push_back(std::make_shared<Actor>(global));
        runSync(repo.AddElement(panels.back(), true, true));
    }
    runSync(repo.AddElement(std::make_shared<Actor>(file.damper), true, true)); // not global: not connected

    auto sensor = std::make_shared<Sensor>(file.smoke);
    std::optional<qint64> idWhenAnnounced = 42;
    ScopedConnection c = repo.Elements().CollectionChanged.connect(
        [&](const CollectionChange<PlanElement::Ptr>& ch) { idWhenAnnounced = ch.newItems.front()->PlanElementId(); });
    const int before = file.db->transactions;
    runSync(repo.AddElement(sensor, false, false));

    EXPECT_EQ(idWhenAnnounced, std::nullopt);
    EXPECT_EQ(sensor->RelatedElements().Count(), 3);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections")), QStringList{"3"});
    // Insert (row, position, sensor row), the sensor's own connections, then one group transaction.
    EXPECT_EQ(file.db->transactions - before, 3);
    EXPECT_EQ(repo.GetListOfSensors(), std::vector<std::shared_ptr<Sensor>>{sensor});
    EXPECT_EQ(repo.GetListOfActuators().size(), 4u);

    // A new global actuator is connected to every sensor, children included, also in one group.
    auto childSensor = std::dynamic_pointer_cast<Sensor>(runSync(sensor->AddChild(QStringLiteral("2"), &repo, nullptr)));
    ASSERT_TRUE(childSensor);
    EXPECT_EQ(childSensor->AlarmStateColor(), ICreateElementService::DefaultAlarmStateColor(1));
    auto panel = std::make_shared<Actor>(global);
    const int beforePanel = file.db->transactions;
    runSync(repo.AddElement(panel, false, false));
    EXPECT_EQ(file.db->transactions - beforePanel, 2);
    EXPECT_TRUE(sensor->RelatedElements().Contains(panel));
    EXPECT_TRUE(childSensor->RelatedElements().Contains(panel));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections WHERE Actor = %1")
                            .arg(panel->ActorId())),
              QStringList{"2"});
}

TEST(ElementRepositoryTest, FailedInsertLeavesNothingInTheStore)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto first = std::make_shared<Actor>(file.damper);
    first->setIdentificationCode(QStringLiteral("K1"));
    runSync(repo.AddElement(first, true, true));
    auto second = std::make_shared<Actor>(file.damper);
    second->setIdentificationCode(QStringLiteral("K1"));
    EXPECT_THROW(runSync(repo.AddElement(second, true, true)), SQLiteException);
    EXPECT_FALSE(repo.Contains(second.get()));
    EXPECT_EQ(repo.GetListOfActuators().size(), 1u);
    EXPECT_EQ(second->PlanElementId(), std::nullopt);
    // The transaction lock is free again.
    first->setNumber(QStringLiteral("1"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM PlanElements")), QStringList{"1"});
    EXPECT_EQ(repo.GetElementByIdentificationCode(QStringLiteral(" K1 ")), first);
}

TEST(ElementRepositoryTest, StoredElementStaysWhenOnlyItsConnectionsFailed)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto actuator = std::make_shared<Actor>(file.damper);
    runSync(repo.AddElement(actuator, true, true));
    auto sensor = std::make_shared<Sensor>(file.smoke);
    sensor->AddRelatedElement(actuator); // pasted with its connection
    file.database->ExecuteQueryRaw(QStringLiteral(
        "CREATE TRIGGER NoConnections BEFORE INSERT ON Sensor_Actor_Connections BEGIN SELECT RAISE(ABORT, 'no'); END;"));

    EXPECT_THROW(runSync(repo.AddElement(sensor, true, true)), SQLiteException);
    ASSERT_TRUE(sensor->PlanElementId());
    EXPECT_TRUE(repo.Contains(sensor.get()));
    EXPECT_EQ(repo.GetElementById(sensor->PlanElementId()), sensor);
    // It is written through like any other element.
    sensor->setNumber(QStringLiteral("7"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM PlanElements WHERE Id = %1").arg(*sensor->PlanElementId())),
              QStringList {"7"});
}

TEST(ElementRepositoryTest, DeletingAnActuatorTakesItsAlarmStatesAndConnections)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto actuator = std::make_shared<Actor>(file.damper);
    runSync(repo.AddElement(actuator, true, true));
    auto c1 = runSync(actuator->AddChild(QStringLiteral("1"), &repo, nullptr));
    auto c2 = runSync(actuator->AddChild(QStringLiteral("2"), &repo, nullptr));
    EXPECT_EQ(c2->AlarmStateAbbreviation(), NText(QStringLiteral("B2")));
    auto sensor = std::make_shared<Sensor>(file.smoke);
    runSync(repo.AddElement(sensor, true, true));
    auto childSensor = std::dynamic_pointer_cast<Sensor>(runSync(sensor->AddChild(QStringLiteral("2"), &repo, nullptr)));
    sensor->AddRelatedElement(actuator);
    childSensor->AddRelatedElement(c1);

    std::shared_ptr<Sensor> both;
    EXPECT_TRUE(repo.AreActuatorsDistinct(actuator, std::static_pointer_cast<Actor>(c2), both));
    EXPECT_EQ(both, nullptr);
    auto other = std::make_shared<Actor>(file.damper);
    runSync(repo.AddElement(other, true, true));
    childSensor->AddRelatedElement(other);
    EXPECT_FALSE(repo.AreActuatorsDistinct(actuator, other, both));
    EXPECT_EQ(both, sensor); // the child sensor triggers both: its parent is named

    runSync(repo.DeleteElement(actuator));
    EXPECT_FALSE(repo.Contains(c1.get()));
    EXPECT_EQ(sensor->RelatedElements().Count(), 0);
    EXPECT_FALSE(childSensor->RelatedElements().Contains(std::static_pointer_cast<Actor>(c1)));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Actors")), QStringList{"1"});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections")), QStringList{"1"});
    EXPECT_EQ(repo.GetActuatorsAndChildActuators().size(), 1u);
}

// A delete the file refuses leaves the element in the model as the file holds it: in its store, with its parent
// and with the sensors that trigger it, written through again; the refusal passes on.
TEST(ElementRepositoryTest, ADeleteTheFileRefusesLeavesTheElementAsTheFileHoldsIt)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto damper = std::make_shared<Actor>(file.damper);
    runSync(repo.AddElement(damper, true, true));
    auto child = runSync(damper->AddChild(QStringLiteral("1"), &repo, nullptr));
    auto door = std::make_shared<Actor>(file.damper);
    runSync(repo.AddElement(door, true, true));
    auto sensor = std::make_shared<Sensor>(file.smoke);
    runSync(repo.AddElement(sensor, true, true));
    sensor->AddRelatedElement(door);
    file.database->ExecuteQueryRaw(QStringLiteral(
        "CREATE TEMP TRIGGER NoDelete BEFORE DELETE ON main.PlanElements BEGIN SELECT RAISE(ABORT, 'no'); END;"));

    EXPECT_THROW(runSync(repo.DeleteElement(child)), SQLiteException);
    EXPECT_TRUE(repo.Contains(child.get()));
    EXPECT_EQ(child->Parent(), damper);
    EXPECT_EQ(damper->Children().Count(), 1);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Parent FROM PlanElements WHERE Id = %1").arg(*child->PlanElementId())),
              QStringList{QString::number(*damper->PlanElementId())});

    EXPECT_THROW(runSync(repo.DeleteElement(door)), SQLiteException);
    EXPECT_EQ(repo.GetListOfActuators(), (std::vector<IElementRepository::ActorPtr>{damper, door}));
    EXPECT_TRUE(sensor->RelatedElements().Contains(door));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections")), QStringList{"1"});
    door->setNumber(QStringLiteral("9"));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Name FROM PlanElements WHERE Id = %1").arg(*door->PlanElementId())),
              QStringList{"9"});

    file.database->ExecuteQueryRaw(QStringLiteral("DROP TRIGGER NoDelete;"));
    runSync(repo.DeleteElement(door));
    EXPECT_FALSE(repo.Contains(door.get()));
    EXPECT_FALSE(sensor->RelatedElements().Contains(door));
    EXPECT_EQ(file.rows(QStringLiteral("SELECT COUNT(*) FROM Sensor_Actor_Connections")), QStringList{"0"});
}

TEST(ElementRepositoryTest, QuilletProjectsGiveNewElementsADefaultSystem)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto fireAlarms = runSync(file.types->InsertCategory(QStringLiteral("Brandmeldeanlagen")));

    // Not a Quillet project: no system.
    auto plain = std::make_shared<Sensor>(file.smoke);
    runSync(repo.AddElement(plain, false, false));
    EXPECT_EQ(plain->MainSystem(), nullptr);

    file.projectInfo->SetInQuilletMode(true);
    auto s1 = std::make_shared<Sensor>(file.smoke);
    auto s2 = std::make_shared<Sensor>(file.smoke);
    runSync(repo.AddElement(s1, false, false));
    runSync(repo.AddElement(s2, true, false)); // pasted: no usage event, no default connections, but a system
    ASSERT_NE(s1->MainSystem(), nullptr);
    EXPECT_EQ(s1->MainSystem()->Name(), QStringLiteral("Brandmeldeanlage"));
    EXPECT_EQ(s1->MainSystem()->Category(), fireAlarms);
    EXPECT_EQ(s2->MainSystem(), s1->MainSystem());
    EXPECT_EQ(file.analytics->events.count(QStringLiteral("AddElement")), 2);

    // An actuator's system is named after it; taken names get (1), then (1) (2).
    auto taken = [&](const QString& name) { runSync(file.tags->CreateSystem(name, nullptr)); };
    taken(QStringLiteral("BSK 4"));
    taken(QStringLiteral("BSK 4 (1)"));
    auto actuator = std::make_shared<Actor>(file.damper);
    actuator->setNumber(QStringLiteral("4"));
    runSync(repo.AddElement(actuator, false, false));
    ASSERT_NE(actuator->MainSystem(), nullptr);
    EXPECT_EQ(actuator->MainSystem()->Name(), QStringLiteral("BSK 4 (1) (2)"));

    // Renaming the actuator renames its system; deleting it deletes the emptied system.
    actuator->setNumber(QStringLiteral("5"));
    EXPECT_EQ(actuator->MainSystem()->Name(), QStringLiteral("BSK 5"));
    const auto system = actuator->MainSystem();
    runSync(repo.DeleteElement(actuator));
    EXPECT_EQ(file.tags->GetTag(QStringLiteral("BSK 5")), nullptr);
    EXPECT_EQ(system->Elements().Count(), 0);
}

TEST(ElementRepositoryTest, LookupsByNameIdAndCategory)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto sensor = std::make_shared<Sensor>(file.smoke);
    sensor->setNumber(QStringLiteral(" 12 "));
    runSync(repo.AddElement(sensor, true, true));
    runSync(sensor->AddChild(QStringLiteral("2"), &repo, nullptr)); // the alarm state carries the same number
    auto unsaved = std::make_shared<Sensor>(file.smoke);

    const auto found = runSync(repo.GetSensorsByName(QStringLiteral("12")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, std::vector<std::shared_ptr<Sensor>>{sensor});
    EXPECT_FALSE(runSync(repo.GetPlanElementsByName(QStringLiteral("13"))).has_value());
    EXPECT_EQ(repo.GetElementById(sensor->PlanElementId()), sensor);
    // An element being added is in the store before it has an id; no id still finds none.
    PlanElement::Ptr foundWithoutId = sensor;
    {
        ScopedConnection c = repo.Elements().CollectionChanged.connect(
            [&](const CollectionChange<PlanElement::Ptr>&) { foundWithoutId = repo.GetElementById(std::nullopt); });
        runSync(repo.AddElement(unsaved, true, true));
    }
    EXPECT_EQ(foundWithoutId, nullptr);
    EXPECT_EQ(repo.GetElementById(std::nullopt), nullptr);
    EXPECT_EQ(repo.GetElementByIdentificationCode(QStringLiteral("  ")), nullptr);

    auto vent = actorType(QStringLiteral("LA"));
    runSync(file.types->InsertActorType(vent, QStringLiteral(u"Lüftung")));
    const auto category = vent->ActorCategory();
    auto ventilation = std::make_shared<Actor>(vent);
    auto uncategorised = std::make_shared<Actor>(file.damper);
    runSync(repo.AddElement(ventilation, true, true));
    runSync(repo.AddElement(uncategorised, true, true));
    const auto other = std::make_shared<ActorCategory>(QStringLiteral("Andere"), 2);
    EXPECT_EQ(repo.GetElementsMatchingCategories({other}, false), std::vector<std::shared_ptr<Actor>>{uncategorised});
    EXPECT_EQ(repo.GetElementsMatchingCategories({category}, false).size(), 2u);
    EXPECT_EQ(repo.GetElementsMatchingCategories({category}, true), std::vector<std::shared_ptr<Actor>>{ventilation});
    EXPECT_TRUE(repo.CanConvertElementToChildElement(ventilation, uncategorised));
    EXPECT_FALSE(repo.CanConvertElementToChildElement(ventilation, sensor));
    EXPECT_FALSE(repo.CanConvertElementToChildElement(sensor, sensor));
}

TEST(ElementRepositoryTest, ConvertingAnElementMakesItAnAlarmStateOfAnother)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto target = std::make_shared<Actor>(file.damper);
    auto source = std::make_shared<Actor>(file.damper);
    source->setNumber(QStringLiteral("3"));
    source->setAlarmState(QStringLiteral("auf"));
    source->setAlarmStateAbbreviation(QStringLiteral("A"));
    runSync(repo.AddElement(target, true, true));
    runSync(repo.AddElement(source, true, true));
    auto sensor = std::make_shared<Sensor>(file.smoke);
    runSync(repo.AddElement(sensor, true, true));
    sensor->AddRelatedElement(source);

    runSync(repo.ConvertElementToChildElement(source, target, nullptr));
    EXPECT_FALSE(repo.Contains(source.get()));
    ASSERT_EQ(target->Children().Count(), 1);
    auto child = std::static_pointer_cast<Actor>(target->Children().at(0));
    EXPECT_EQ(child->AlarmState(), NText(QStringLiteral("auf (BSK 3)")));
    EXPECT_EQ(child->AlarmStateAbbreviation(), NText(QStringLiteral("A")));
    EXPECT_EQ(sensor->RelatedElements().toVector(), std::vector<std::shared_ptr<Actor>>{child});
    EXPECT_EQ(file.rows(QStringLiteral("SELECT Parent FROM PlanElements WHERE Id = %1").arg(*child->PlanElementId())),
              QStringList{QString::number(*target->PlanElementId())});
}

TEST(ElementRepositoryTest, ClosestElementPrefersTheSameZone)
{
    ElementFile file;
    auto& repo = *file.repository;
    auto zone = squareZone(file.floor1, QStringLiteral("Z"), 0, 0, 100);
    file.zones->zones = {zone};
    const auto place = [&](float x, float y) {
        auto a = std::make_shared<Actor>(file.damper);
        a->SetPosition(file.floor1, QVector2D(x, y), file.zones.get());
        runSync(repo.AddElement(a, true, true));
        return a;
    };
    auto me = place(50, 50);
    auto inZoneFar = place(90, 90);
    auto outsideNear = place(150, 50); // nearer than inZoneFar, but outside the zone
    (void)outsideNear;
    EXPECT_EQ(repo.FindElementClosestToThat(me, nullptr), inZoneFar);
    EXPECT_EQ(repo.FindElementClosestToThat(me, [&](const PlanElement::Ptr& e) { return e != inZoneFar; }), outsideNear);
    EXPECT_THROW(repo.FindElementClosestToThat(nullptr, nullptr), ArgumentNullError);
}

// A zone that goes or comes back changes the zones of the elements it touches and leaves the others alone.
TEST(ElementRepositoryTest, AZoneGoingOrComingBackChangesTheZonesOfTheElementsItTouches)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Zonen.vanrik")));
    auto left = editor.square(QVector2D(0, 0));
    auto right = editor.square(QVector2D(300, 0));
    auto inLeft = editor.place(editor.smoke, QVector2D(50, 50));
    auto inRight = editor.place(editor.smoke, QVector2D(350, 50));
    ProjectModel::settle();
    using Zones = std::vector<std::shared_ptr<Zone>>;
    ASSERT_EQ(inLeft->Zones().items(), Zones{left});
    ASSERT_EQ(inRight->Zones().items(), Zones{right});
    int untouchedChanges = 0;
    ScopedConnection watch = inLeft->ZonesChanged.connect([&](const PlanElement::ZoneChange&) { ++untouchedChanges; });

    runSync(editor.model->zones->SoftDeleteZone(right));
    EXPECT_TRUE(inRight->Zones().items().empty());
    runSync(editor.model->zones->UndeleteZone(right));
    EXPECT_EQ(inRight->Zones().items(), Zones{right});
    EXPECT_EQ(inLeft->Zones().items(), Zones{left});
    EXPECT_EQ(untouchedChanges, 0);
}

TEST(ElementRepositoryTest, ElementChangesAreRelayedToWeakListenersWhileTheyLive)
{
    ElementFile file;
    auto actuator = std::make_shared<Actor>(file.damper);
    runSync(file.repository->AddElement(actuator, true, true));
    struct View
    {
        QStringList seen;
    };
    auto view = std::make_shared<View>();
    auto listener = AddWeakElementChangedListener(
        *file.repository, view,
        [](View& v, IElementRepository&, const ElementChangedEventArgs& e) { v.seen.append(e.PropertyName); });
    actuator->setProductName(QStringLiteral("X"));
    EXPECT_EQ(view->seen, QStringList{QStringLiteral("ProductName")});
    view.reset();
    actuator->setProductName(QStringLiteral("Y")); // the listener detaches itself
    EXPECT_EQ(file.repository->OnElementChanged().handlerCount(), 0u);
    (void)listener;
}

// The test data generator on a project file: numbering, fixed and random property values, placement, progress,
// random selection, connecting and disconnecting, zones.
#include "data/model/PositionInRoom.h"
#include "data/model/WiringType.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/devtools/TestDataGeneratorVM.h"
#include "utility/Errors.h"
#include "utility/QtContext.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using P = PlanElementProperty;

// A zone service that makes nothing.
class NoZones : public CreateZoneService
{
public:
    using CreateZoneService::CreateZoneService;
    QCoro::Task<std::shared_ptr<Zone>> CreateZone(QVector2D, std::shared_ptr<Floor>) override
    {
        co_return std::shared_ptr<Zone>();
    }
};

struct Generator
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> editor;
    std::shared_ptr<QtContext> context = std::make_shared<QtContext>(QCoreApplication::instance());
    std::unique_ptr<TestDataGeneratorVM> vm;

    Generator()
    {
        editor = std::make_unique<Editor>(dir.filePath(QStringLiteral("generated.vanrik")));
        editor->eg->SetPaperSizeMM(QVector2D(420, 297));
    }

    ~Generator()
    {
        vm.reset();
        ProjectModel::settle();
    }

    TestDataGeneratorVM& make(std::shared_ptr<CreateZoneService> zones = nullptr)
    {
        vm = std::make_unique<TestDataGeneratorVM>(editor->create, editor->model->elements, editor->model->floors,
                                                   editor->model->types, editor->model->tags, editor->selection,
                                                   editor->visual, context, zones ? zones : editor->createZone,
                                                   std::make_shared<QRandomGenerator>(4711));
        return *vm;
    }

    std::vector<double> generate(double sensors, double actuators, double base = 0.05)
    {
        std::vector<double> reports;
        runSync(vm->UpdateElementsAsync([&](double v) { reports.push_back(v); }, sensors, actuators, base));
        ProjectModel::settle();
        return reports;
    }

    // The elements that were not there before, in repository order.
    template <typename T>
    static std::vector<std::shared_ptr<T>> since(const std::vector<std::shared_ptr<T>>& now, std::size_t before)
    {
        return std::vector<std::shared_ptr<T>>(now.begin() + std::ptrdiff_t(before), now.end());
    }

    void reopen()
    {
        vm.reset();
        editor->close();
        editor->open(false);
    }

    std::shared_ptr<PlanElement> stored(const std::shared_ptr<PlanElement>& element) const
    {
        for (const auto& e : editor->model->elements->GetList())
            if (e->ExportId() == element->ExportId())
                return e;
        return nullptr;
    }
};

QStringList numbersOf(const std::vector<std::shared_ptr<Sensor>>& sensors)
{
    QStringList numbers;
    for (const auto& s : sensors)
        numbers.append(s->Number().value_or(QStringLiteral("<none>")));
    return numbers;
}

int selectedCount(const TestDataGeneratorVM::Rows& rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->IsSelected(); }));
}

} // namespace

TEST(TestDataGeneratorVMTest, ConstructionOffersTheTypesAndTheRows)
{
    Generator g;
    g.editor->place(g.editor->smoke, {10, 10});
    auto& vm = g.make();
    EXPECT_EQ(vm.SensorTypeNames(), (QStringList{u"Random"_qs, u"Rauchmelder"_qs}));
    EXPECT_EQ(vm.ActuatorTypeNames(), (QStringList{u"Random"_qs, u"Brandschutzklappe"_qs}));
    EXPECT_EQ(vm.SelectedSensorType(), u"Random"_qs);
    EXPECT_EQ(vm.SensorCount(), 1);
    EXPECT_EQ(vm.ActuatorCount(), 0);
    EXPECT_EQ(vm.FirstFloor(), g.editor->eg);
    EXPECT_EQ(vm.PropertySetters().size(), 16u);
    for (int n = 3; n <= 18; ++n) {
        EXPECT_EQ(vm.SensorPropertyValues().at(P(n)), std::nullopt) << n;
        EXPECT_EQ(vm.ActuatorPropertyValues().at(P(n)), std::nullopt) << n;
    }
    EXPECT_EQ(TestDataGeneratorVM::GetComboBoxValues(4),
              (QStringList{u"Random"_qs, u"Zentrale"_qs, QStringLiteral(u"Gebäudeautomation"), u"Koppler"_qs}));
    EXPECT_TRUE(TestDataGeneratorVM::GetComboBoxValues(10).isEmpty());
}

TEST(TestDataGeneratorVMTest, NewSensorsAreNumberedAfterTheRowsUnlessANumberIsFixed)
{
    Generator g;
    for (int i = 0; i < 12; ++i)
        g.editor->place(g.editor->smoke, {float(i), 1});
    auto& vm = g.make();
    auto& elements = *g.editor->model->elements;
    g.generate(3, 0);
    EXPECT_EQ(numbersOf(Generator::since(elements.GetListOfSensors(), 12)),
              (QStringList{u"Sensor_13"_qs, u"Sensor_14"_qs, u"Sensor_15"_qs}));
    EXPECT_EQ(vm.SensorCount(), 15);
    g.generate(1, 0);
    EXPECT_EQ(numbersOf(Generator::since(elements.GetListOfSensors(), 15)), QStringList{u"Sensor_16"_qs});

    vm.SetPropDictValues(10, u"M-7"_qs, true, false, false);
    g.generate(2, 0);
    EXPECT_EQ(numbersOf(Generator::since(elements.GetListOfSensors(), 16)), (QStringList{u"M-7"_qs, u"M-7"_qs}));

    // The numbers are in the file.
    g.reopen();
    const auto sensors = g.editor->model->elements->GetListOfSensors();
    ASSERT_EQ(sensors.size(), 18u);
    const QStringList numbers = numbersOf(sensors);
    EXPECT_EQ(numbers.count(u"M-7"_qs), 2);
    EXPECT_EQ(numbers.count(u"Sensor_16"_qs), 1);
}

TEST(TestDataGeneratorVMTest, ChoicesAndTextBoxesBecomeTheStoredValues)
{
    Generator g;
    auto& vm = g.make();
    // Empty text boxes leave the texts random.
    for (int n : {5, 6, 7, 8, 11, 12, 13, 14})
        EXPECT_EQ(vm.SetPropDictValues(n, u""_qs, true, false, false), u""_qs);
    const struct
    {
        int number;
        QString choice;
        NText stored;
    } choices[] = {
        {3, u"Not Specified"_qs, u""_qs}, {9, u"In Room"_qs, u""_qs}, {15, u"Random"_qs, std::nullopt},
        {4, u"Gebäude"_qs, std::nullopt},  {16, u"True"_qs, u"True"_qs},  {18, u"False"_qs, u"False"_qs},
    };
    for (const auto& c : choices) {
        vm.SetPropDictValues(c.number, c.choice, true, false, true);
        EXPECT_EQ(vm.SensorPropertyValues().at(P(c.number)), c.stored) << c.number;
        EXPECT_EQ(vm.ActuatorPropertyValues().at(P(c.number)), std::nullopt) << c.number;
    }
    // A stored text reads back as its entry; an empty or missing one as "Random".
    EXPECT_EQ(vm.GetPropDictValues(16, true), u"True"_qs);
    EXPECT_EQ(vm.GetPropDictValues(3, true), u"Random"_qs);
    EXPECT_EQ(vm.GetPropDictValues(16, false), u"Random"_qs);
    EXPECT_EQ(TestDataGeneratorVM::GetCorrespondingValue(std::nullopt), std::nullopt);
    EXPECT_EQ(TestDataGeneratorVM::GetCorrespondingValue(u"Wand"_qs), u"Wand"_qs);

    vm.SetPropDictValues(13, u"Typ A"_qs, true, false, false);
    vm.SetPropDictValues(6, u"K1"_qs, false, true, false);
    g.generate(3, 1);
    auto sensors = g.editor->model->elements->GetListOfSensors();
    ASSERT_EQ(sensors.size(), 3u);
    for (const auto& s : sensors) {
        EXPECT_EQ(s->ConnectedByWiringTyp(), WiringType::NotSpecified);
        EXPECT_EQ(s->KopplerPositionInRoom(), PositionInRoom::InRoom);
        EXPECT_TRUE(s->IsOutside());
        EXPECT_FALSE(s->IsFavorite());
        EXPECT_EQ(s->ProductName(), u"Typ A"_qs);
        EXPECT_EQ(s->Koppelpunkt(), u"K1"_qs);
        for (const NText& text : {s->LocationKoppler(), s->KopplerISP(), s->KopplerSteuergruppe(),
                                  s->SpecialVerificationProperties(), s->AlarmState(), s->LocationInRoom()})
            EXPECT_EQ(text, u"random"_qs);
    }
    const auto actuator = g.editor->model->elements->GetListOfActuators().front();
    EXPECT_EQ(actuator->Koppelpunkt(), u"K1"_qs);
    EXPECT_EQ(actuator->ProductName(), u"random"_qs);

    // What the setters wrote is in the file, tags included.
    const bool favourite = actuator->IsFavorite();
    g.reopen();
    auto storedSensor = g.editor->model->elements->GetListOfSensors().front();
    EXPECT_EQ(storedSensor->ProductName(), u"Typ A"_qs);
    EXPECT_EQ(storedSensor->AlarmState(), u"random"_qs);
    EXPECT_TRUE(storedSensor->IsOutside());
    EXPECT_EQ(g.editor->model->elements->GetListOfActuators().front()->IsFavorite(), favourite);
}

TEST(TestDataGeneratorVMTest, TheSystemFollowsTheSwitch)
{
    Generator g;
    auto& vm = g.make();
    auto& elements = *g.editor->model->elements;
    auto& tags = *g.editor->model->tags;
    // On, but the project has no system: none.
    for (const auto& tag : tags.GetTags())
        if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
            runSync(tags.DeleteSystem(system));
    vm.SetIsPartOfSystem(true);
    g.generate(1, 0);
    EXPECT_EQ(elements.GetListOfSensors().back()->MainSystem(), nullptr);

    // Off: no system, whatever the project holds.
    runSync(tags.CreateSystem(u"Heizung"_qs, nullptr));
    vm.SetIsPartOfSystem(false);
    g.generate(2, 2);
    for (const auto& e : elements.GetList())
        EXPECT_EQ(e->MainSystem(), nullptr);

    // A fixed system text goes to both kinds and is dropped whenever the switch changes.
    vm.SetPropDictValues(17, QStringLiteral(u"Lüftung"), false, true, false);
    EXPECT_EQ(vm.SensorPropertyValues().at(P::MainSystem), QStringLiteral(u"Lüftung"));
    EXPECT_EQ(vm.ActuatorPropertyValues().at(P::MainSystem), QStringLiteral(u"Lüftung"));
    vm.SetIsPartOfSystem(true);
    EXPECT_EQ(vm.SensorPropertyValues().at(P::MainSystem), std::nullopt);
    EXPECT_EQ(vm.ActuatorPropertyValues().at(P::MainSystem), std::nullopt);

    // On without a fixed text: one of the project's systems.
    g.generate(1, 1);
    for (const std::shared_ptr<PlanElement>& e :
         {std::shared_ptr<PlanElement>(elements.GetListOfSensors().back()),
          std::shared_ptr<PlanElement>(elements.GetListOfActuators().back())}) {
        ASSERT_NE(e->MainSystem(), nullptr);
        EXPECT_EQ(e->MainSystem()->Name(), u"Heizung"_qs);
    }

    // A fixed text names (and makes) the system of every new element.
    vm.SetPropDictValues(17, QStringLiteral(u"Lüftung"), false, true, false);
    g.generate(1, 0);
    ASSERT_NE(elements.GetListOfSensors().back()->MainSystem(), nullptr);
    EXPECT_EQ(elements.GetListOfSensors().back()->MainSystem()->Name(), QStringLiteral(u"Lüftung"));
    vm.SetIsPartOfSystem(false);
    EXPECT_EQ(vm.SensorPropertyValues().at(P::MainSystem), std::nullopt);
}

TEST(TestDataGeneratorVMTest, PlacementPutsElementsOnTheFirstFloorOrInTheDrawer)
{
    Generator g;
    auto& vm = g.make();
    vm.SetActuatorRandomPlacement(true);
    g.generate(5, 5);
    const auto drawer = g.editor->model->floors->Drawer();
    const QVector2D paper = g.editor->eg->PaperSizeMM();
    for (const auto& s : g.editor->model->elements->GetListOfSensors()) {
        ASSERT_TRUE(s->IsOnFloor(drawer.get()));
        const QVector2D at = drawer->StorageToCanvas(s->GetPosition(drawer.get()));
        EXPECT_TRUE(at.x() >= 0 && at.x() < paper.x() && at.y() >= 0 && at.y() < paper.y()) << at.x() << " " << at.y();
    }
    for (const auto& a : g.editor->model->elements->GetListOfActuators()) {
        ASSERT_TRUE(a->IsOnFloor(g.editor->eg.get()));
        const QVector2D at = g.editor->eg->StorageToCanvas(a->GetPosition(g.editor->eg.get()));
        EXPECT_TRUE(at.x() >= 0 && at.x() < paper.x() && at.y() >= 0 && at.y() < paper.y()) << at.x() << " " << at.y();
    }
}

TEST(TestDataGeneratorVMTest, ProgressRunsFromTheBaseAndTheListsFollow)
{
    Generator g;
    auto& vm = g.make();
    std::vector<QString> notified;
    ScopedConnection c = vm.PropertyChanged.connect([&](const QString& n) { notified.push_back(n); });
    const auto reports = g.generate(2, 2);
    ASSERT_EQ(reports.size(), 4u);
    const double expected[] = {0.3, 0.55, 0.8, 1.05};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(reports[std::size_t(i)], expected[i]);
    EXPECT_EQ(notified, (std::vector<QString>{u"ActuatorCount"_qs, u"Actuators"_qs, u"SensorCount"_qs, u"Sensors"_qs}));
    EXPECT_EQ(vm.Sensors().size(), 2u);
    EXPECT_EQ(vm.ActuatorCount(), 2);

    // A type that is not there makes nothing, and still counts.
    vm.SetSelectedSensorType(u"Gibt es nicht"_qs);
    vm.SetSelectedActuatorType(u"Brandschutzklappe"_qs);
    EXPECT_EQ(g.generate(1, 1, 0).size(), 2u);
    EXPECT_EQ(vm.SensorCount(), 2);
    EXPECT_EQ(vm.ActuatorCount(), 3);
    EXPECT_EQ(g.editor->model->elements->GetListOfActuators().back()->Number(), u"Actuator_3"_qs);
}

TEST(TestDataGeneratorVMTest, RandomSelectionTopsUpToTheTarget)
{
    Generator g;
    for (int i = 0; i < 12; ++i)
        g.editor->place(g.editor->smoke, {float(i), 1});
    auto& vm = g.make();
    vm.Sensors()[3]->SetIsSelected(true);
    vm.Sensors()[8]->SetIsSelected(true);
    vm.SelectElements(u"sensor_random_check"_qs, 5, 0);
    EXPECT_EQ(selectedCount(vm.Sensors()), 5);
    EXPECT_TRUE(vm.Sensors()[3]->IsSelected() && vm.Sensors()[8]->IsSelected());
    vm.SelectElements(u"sensor_random_check"_qs, 1, 0);
    EXPECT_EQ(selectedCount(vm.Sensors()), 5);
    vm.SelectElements(u"sensor_random_check"_qs, 40, 0);
    EXPECT_EQ(selectedCount(vm.Sensors()), 12);
    vm.SelectElements(u"sensor_uncheck"_qs, 0, 0);
    EXPECT_EQ(selectedCount(vm.Sensors()), 0);
    vm.SelectElements(u"Sensor_check"_qs, 0, 0);
    EXPECT_EQ(selectedCount(vm.Sensors()), 0);
    vm.SelectElements(u"sensor_check"_qs, 0, 0);
    EXPECT_EQ(selectedCount(vm.Sensors()), 12);
    // Nothing to choose from: nothing happens.
    vm.SelectElements(u"actuator_random_check"_qs, 0, 3);
    EXPECT_EQ(selectedCount(vm.Actuators()), 0);
}

TEST(TestDataGeneratorVMTest, ConnectingAndDisconnecting)
{
    Generator g;
    Editor& e = *g.editor;
    std::vector<std::shared_ptr<PlanElement>> sensors, actuators;
    for (int i = 0; i < 3; ++i) {
        sensors.push_back(e.place(e.smoke, {float(i), 1}));
        actuators.push_back(e.place(e.damper, {float(i), 5}));
    }
    auto& vm = g.make();
    std::vector<double> reports;
    const auto report = [&](double v) { reports.push_back(v); };

    // No sensor selected: nothing, not even a report.
    vm.CreateConnections(report, 0.05);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.empty());

    // Sensors without actuators: no connection, one report each, delivered later on the UI thread.
    vm.Sensors()[0]->SetIsSelected(true);
    vm.Sensors()[2]->SetIsSelected(true);
    vm.CreateConnections(report, 0.05);
    EXPECT_TRUE(reports.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, (std::vector<double>{0.55, 1.05}));
    EXPECT_EQ(std::static_pointer_cast<Sensor>(sensors[0])->RelatedElements().Count(), 0);

    vm.Actuators()[0]->SetIsSelected(true);
    vm.Actuators()[1]->SetIsSelected(true);
    vm.CreateConnections(report, 0.05);
    for (int i : {0, 2}) {
        auto s = std::static_pointer_cast<Sensor>(sensors[std::size_t(i)]);
        EXPECT_TRUE(s->RelatedElements().Contains(std::static_pointer_cast<Actor>(actuators[0])));
        EXPECT_TRUE(s->RelatedElements().Contains(std::static_pointer_cast<Actor>(actuators[1])));
        EXPECT_EQ(s->RelatedElements().Count(), 2);
    }
    EXPECT_EQ(std::static_pointer_cast<Sensor>(sensors[1])->RelatedElements().Count(), 0);

    // A child sensor's connection goes too; the selection and the drawer are as before.
    auto child = std::static_pointer_cast<Sensor>(
        runSync(sensors[1]->AddChild(u"2"_qs, e.model->elements.get(), e.create.get())));
    child->AddRelatedElement(actuators[2]);
    e.selection->SetSelectedElement(sensors[1]);
    e.selection->SetSelectedSubElement(child);
    e.visual->SetShowDrawer(true);
    std::vector<QString> drawerChanges;
    ScopedConnection c = e.visual->PropertyChanged.connect([&](const QString& n) {
        if (n == u"ShowDrawer")
            drawerChanges.push_back(e.visual->ShowDrawer() ? u"shown"_qs : u"hidden"_qs);
    });
    runSync(vm.DeleteAllConnections(report, 0.05));
    ProjectModel::settle();
    for (const auto& s : e.model->elements->GetSensorsAndChildSensors())
        EXPECT_EQ(s->RelatedElements().Count(), 0);
    EXPECT_EQ(e.selection->SelectedElement(), sensors[1]);
    EXPECT_EQ(e.selection->SelectedSubElement(), child);
    EXPECT_TRUE(e.visual->ShowDrawer());
    EXPECT_EQ(drawerChanges, (std::vector<QString>{u"hidden"_qs, u"shown"_qs}));

    // The file holds no connection either.
    EXPECT_EQ(e.model->db->ExecuteCountQuery(u"SELECT COUNT(*) FROM Sensor_Actor_Connections;"_qs), 0);
}

TEST(TestDataGeneratorVMTest, AFailingDisconnectGivesBackTheSelectionAndTheDrawer)
{
    Generator g;
    Editor& e = *g.editor;
    auto sensor = std::static_pointer_cast<Sensor>(e.place(e.smoke, {1, 1}));
    auto other = std::static_pointer_cast<Sensor>(e.place(e.smoke, {2, 1}));
    auto actuator = e.place(e.damper, {1, 5});
    sensor->AddRelatedElement(actuator);
    other->AddRelatedElement(actuator);
    auto& vm = g.make();
    e.selection->SetSelectedElement(actuator);
    e.visual->SetShowDrawer(true);
    ScopedConnection refuse = other->RelatedElements().CollectionChanged.connect(
        [](const auto&) { throw InvalidOperationError(u"refused"_qs); });
    EXPECT_THROW(runSync(vm.DeleteAllConnections({}, 0)), InvalidOperationError);
    EXPECT_EQ(e.selection->SelectedElement(), actuator);
    EXPECT_TRUE(e.visual->ShowDrawer());
}

TEST(TestDataGeneratorVMTest, ZonesAreRectanglesAtRandomPlacesAndReachTheFile)
{
    Generator g;
    Editor& e = *g.editor;
    auto& vm = g.make();
    runSync(vm.AddZone(80, 30, true, 3));
    ProjectModel::settle();
    auto zones = e.model->zones->GetList(nullptr);
    ASSERT_EQ(zones.size(), 3);
    for (const auto& z : zones)
        ASSERT_EQ(z->GetZoneAreas(e.eg.get()).size(), 1);

    // One zone of three areas; an empty width is 50.
    runSync(vm.AddZone(std::numeric_limits<double>::quiet_NaN(), 20, false, 3));
    ProjectModel::settle();
    zones = e.model->zones->GetList(nullptr);
    ASSERT_EQ(zones.size(), 4);
    std::shared_ptr<Zone> joined;
    for (const auto& z : zones)
        if (z->GetZoneAreas(e.eg.get()).size() != 1)
            joined = z;
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->GetZoneAreas(e.eg.get()).size(), 3);
    std::map<QString, std::pair<std::vector<QVector2D>, QVector2D>> expected;
    for (const auto& z : zones) {
        const bool single = z != joined;
        for (const auto& area : z->GetZoneAreas(e.eg.get()))
            expected[z->Name()].first.push_back(area->Origin());
        expected[z->Name()].second = single ? QVector2D(80, 30) : QVector2D(50, 20);
    }

    g.reopen();
    zones = g.editor->model->zones->GetList(nullptr);
    ASSERT_EQ(zones.size(), 4);
    int rectangles = 0;
    for (const auto& z : zones) {
        ASSERT_TRUE(expected.count(z->Name())) << z->Name().toStdString();
        const auto& [origins, size] = expected[z->Name()];
        const auto areas = z->GetZoneAreas(g.editor->eg.get());
        ASSERT_EQ(std::size_t(areas.size()), origins.size());
        for (int k = 0; k < areas.size(); ++k) {
            const QVector2D origin = areas[k]->Origin();
            EXPECT_NEAR(origin.x(), origins[std::size_t(k)].x(), 0.01);
            EXPECT_NEAR(origin.y(), origins[std::size_t(k)].y(), 0.01);
            EXPECT_TRUE(origin.x() >= 0 && origin.x() < 420 && origin.y() >= 0 && origin.y() < 297);
            // The corners, relative to the origin, in canvas units.
            const auto points = areas[k]->GetPoints();
            ASSERT_EQ(points.size(), 4);
            const QVector2D corners[] = {{0, 0}, {size.x(), 0}, size, {0, size.y()}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(points[i].x(), corners[i].x(), 0.01);
                EXPECT_NEAR(points[i].y(), corners[i].y(), 0.01);
            }
            ++rectangles;
        }
    }
    EXPECT_EQ(rectangles, 6);
}

TEST(TestDataGeneratorVMTest, AZoneServiceThatMakesNothingFails)
{
    Generator g;
    Editor& e = *g.editor;
    auto& vm = g.make(std::make_shared<NoZones>(e.model->elements, e.model->zones, e.model->projectInfo, e.settings));
    try {
        runSync(vm.AddZone(10, 10, true, 2));
        FAIL() << "no failure";
    } catch (const InvalidOperationError& error) {
        EXPECT_EQ(error.message(), u"TestDataGenerator should always be able to create a zone"_qs);
    }
}

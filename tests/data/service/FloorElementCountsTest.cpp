// The element counts of the floor strip: kept from the repository's events, with no pass over all elements on the
// way of an element change.
#include "data/viewmodel/FloorSelectorFixture.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/FloorElementCounts.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The element repository as the floor entries see it, counting every call that walks the whole project.
class ScanCountingElements final : public IElementRepository
{
public:
    explicit ScanCountingElements(std::shared_ptr<IElementRepository> inner) : m_inner(std::move(inner)) {}
    mutable int scans = 0;

    ConcurrentReadOnlyObservableCollection<Ptr>& Elements() override { return m_inner->Elements(); }
    ConcurrentReadOnlyObservableCollection<SensorPtr>& Sensors() override { return m_inner->Sensors(); }
    ConcurrentReadOnlyObservableCollection<ActorPtr>& Actuators() override { return m_inner->Actuators(); }
    Signal<const ElementChangedEventArgs&>& OnElementChanged() override { return m_inner->OnElementChanged(); }

    std::vector<Ptr> GetList() const override { return ++scans, m_inner->GetList(); }
    std::vector<SensorPtr> GetListOfSensors() const override { return ++scans, m_inner->GetListOfSensors(); }
    std::vector<ActorPtr> GetListOfActuators() const override { return ++scans, m_inner->GetListOfActuators(); }
    std::vector<SensorPtr> GetSensorsAndChildSensors() const override { return ++scans, m_inner->GetSensorsAndChildSensors(); }
    std::vector<ActorPtr> GetActuatorsAndChildActuators() const override
    {
        return ++scans, m_inner->GetActuatorsAndChildActuators();
    }
    std::vector<Ptr> GetElementsOnFloor(const Floor* floor) const override { return ++scans, m_inner->GetElementsOnFloor(floor); }
    std::vector<Ptr> GetElementsInZone(const Zone* zone) const override { return ++scans, m_inner->GetElementsInZone(zone); }
    bool Contains(const PlanElement* element) const override { return m_inner->Contains(element); }
    Ptr GetElementById(std::optional<qint64> id) const override { return m_inner->GetElementById(id); }
    Ptr GetElementByIdentificationCode(const NText& code) const override { return m_inner->GetElementByIdentificationCode(code); }
    std::vector<ActorPtr> GetElementsMatchingCategories(const std::vector<std::shared_ptr<ActorCategory>>& categories,
                                                        bool useSystems) const override
    {
        return ++scans, m_inner->GetElementsMatchingCategories(categories, useSystems);
    }
    Ptr FindElementClosestToThat(const Ptr& element, const std::function<bool(const Ptr&)>& predicate) const override
    {
        return ++scans, m_inner->FindElementClosestToThat(element, predicate);
    }
    bool AreActuatorsDistinct(const ActorPtr& first, const ActorPtr& second, SensorPtr& sensor) const override
    {
        return m_inner->AreActuatorsDistinct(first, second, sensor);
    }
    bool CanConvertElementToChildElement(const Ptr& element, const Ptr& newParent) const override
    {
        return m_inner->CanConvertElementToChildElement(element, newParent);
    }
    QCoro::Task<void> AddElement(Ptr elem, bool skipDefaultConnections, bool skipDefaultSystem) override
    {
        return m_inner->AddElement(std::move(elem), skipDefaultConnections, skipDefaultSystem);
    }
    QCoro::Task<void> SetDefaultConnections(Ptr element) override { return m_inner->SetDefaultConnections(std::move(element)); }
    QCoro::Task<void> ReplaceAllConnections(std::vector<SensorPtr> sensors, bool toDefault) override
    {
        return m_inner->ReplaceAllConnections(std::move(sensors), toDefault);
    }
    QCoro::Task<void> DeleteElement(Ptr elem) override { return m_inner->DeleteElement(std::move(elem)); }
    QCoro::Task<void> DeleteElementsOnFloor(std::shared_ptr<Floor> floor) override
    {
        return m_inner->DeleteElementsOnFloor(std::move(floor));
    }
    QCoro::Task<void> LoadElementsFromDB(QList<std::shared_ptr<Floor>> floors, IZoneRepository* zones) override
    {
        return m_inner->LoadElementsFromDB(std::move(floors), zones);
    }
    QCoro::Task<void> ConvertElementToChildElement(Ptr element, Ptr newParent, ICreateElementService* create) override
    {
        return m_inner->ConvertElementToChildElement(std::move(element), std::move(newParent), create);
    }
    QCoro::Task<Ptr> CreateAlarmStateFromElement(Ptr newParent, Ptr source, ICreateElementService* create, QString name) override
    {
        return m_inner->CreateAlarmStateFromElement(std::move(newParent), std::move(source), create, std::move(name));
    }
    void UpdateZones() override { m_inner->UpdateZones(); }
    QCoro::Task<std::optional<std::vector<Ptr>>> GetPlanElementsByName(QString name) override
    {
        return m_inner->GetPlanElementsByName(std::move(name));
    }
    QCoro::Task<std::optional<std::vector<SensorPtr>>> GetSensorsByName(QString name) override
    {
        return m_inner->GetSensorsByName(std::move(name));
    }

private:
    std::shared_ptr<IElementRepository> m_inner;
};

// The floor selector over the counting repository, its entries read as the strip binds them.
struct CountedStrip
{
    FloorSelector f;
    std::shared_ptr<ScanCountingElements> elements = std::make_shared<ScanCountingElements>(f.editor->model->elements);
    std::shared_ptr<FloorSelectorViewModel> vm;
    std::vector<ScopedConnection> bindings;
    std::map<const Floor*, QString> shown;
    std::map<const Floor*, int> announcements;

    CountedStrip()
    {
        auto s = f.services(f.editor->visual, nullptr, nullptr);
        s.elements = elements;
        vm = std::make_shared<FloorSelectorViewModel>(std::move(s));
        std::vector<FloorViewModelPtr> entries(vm->Floors().begin(), vm->Floors().end());
        entries.push_back(vm->DrawerViewModel());
        for (const auto& entry : entries) {
            shown[entry->Floor().get()] = entry->NumberOfElementsOnFloorGermanString();
            bindings.emplace_back(entry->PropertyChanged.connect([this, entry](const QString& name) {
                if (name != QLatin1String(FloorViewModel::NumberOfElementsOnFloorGermanStringProperty))
                    return;
                ++announcements[entry->Floor().get()];
                shown[entry->Floor().get()] = entry->NumberOfElementsOnFloorGermanString();
            }));
        }
    }
    ~CountedStrip()
    {
        bindings.clear();
        vm->Dispose();
    }
    QString truth(const std::shared_ptr<Floor>& floor) const
    {
        return FloorViewModel::ElementCountText(int(f.editor->model->elements->GetElementsOnFloor(floor.get()).size()));
    }
};

} // namespace

TEST(FloorElementCountsTest, ElementChangesReachTheStripWithoutAPassOverTheProject)
{
    CountedStrip s;
    Editor& e = *s.f.editor;
    const auto drawer = e.model->floors->Drawer();
    s.elements->scans = 0;

    std::vector<std::shared_ptr<PlanElement>> placed;
    for (int i = 0; i < 120; ++i)
        placed.push_back(e.place(i % 2 ? std::shared_ptr<PlanElementType>(e.damper) : std::shared_ptr<PlanElementType>(e.smoke),
                                 QVector2D(float(i), 10), i % 3 ? e.eg : e.og));
    // Moved to the other floor, parked in the drawer, deleted.
    placed[0]->RemoveFromFloor(e.og, e.model->zones.get());
    placed[0]->SetPosition(e.eg, QVector2D(5, 5), e.model->zones.get());
    e.model->floors->MoveElementToDrawer(placed[1], e.model->zones.get());
    runSync(e.model->elements->DeleteElement(placed[2]));
    // Moving on its floor changes no count.
    const int announcedBefore = s.announcements[e.eg.get()];
    placed[4]->SetPosition(e.eg, QVector2D(50, 50), e.model->zones.get());
    EXPECT_EQ(s.announcements[e.eg.get()], announcedBefore);
    ProjectModel::settle();

    EXPECT_EQ(s.elements->scans, 0);
    for (const auto& floor : {e.eg, e.og, drawer})
        EXPECT_EQ(s.shown[floor.get()], s.truth(floor)) << floor->ShortName().toStdString();
    EXPECT_EQ(s.shown[e.eg.get()], QStringLiteral("(79 Elemente)"));

    // With a sensor selected, the connected counts follow too, still without a pass per change.
    auto sensor = std::dynamic_pointer_cast<Sensor>(placed[6]);
    auto target = std::dynamic_pointer_cast<Actor>(placed[7]);
    ASSERT_TRUE(sensor && target);
    e.selection->SetSelectedElement(sensor);
    FloorViewModelPtr eg;
    for (const auto& entry : s.vm->Floors())
        if (entry->Floor() == e.eg)
            eg = entry;
    const int connectedBefore = eg->ConnectedElementsWithSelection();
    s.elements->scans = 0;
    for (int i = 0; i < 30; ++i)
        e.place(e.damper, QVector2D(float(200 + i), 10), e.og);
    EXPECT_EQ(s.elements->scans, 0);
    target->RemoveFromFloor(target->GetFloors().front(), e.model->zones.get());
    target->SetPosition(e.eg, QVector2D(1, 1), e.model->zones.get());
    const int scansBeforeConnecting = s.elements->scans;
    sensor->AddRelatedElements({target});
    EXPECT_EQ(eg->ConnectedElementsWithSelection(), connectedBefore + 1);
    // A connection of the selected sensor recounts once (its set changed); the moves before did not.
    EXPECT_EQ(scansBeforeConnecting, 0);
    runSync(e.model->elements->DeleteElement(target));
    EXPECT_EQ(eg->ConnectedElementsWithSelection(), connectedBefore);
    s.elements->scans = 0;
    runSync(e.model->elements->DeleteElement(placed[9]));
    ProjectModel::settle();
    EXPECT_EQ(s.elements->scans, 0);
    EXPECT_EQ(s.shown[e.eg.get()], s.truth(e.eg));
}

#pragma once

#include "data/repositories/IElementRepository.h"
#include "utility/Guid.h"
#include "utility/collections/ObservableCollection.h"

#include <mutex>
#include <unordered_map>

namespace vanrik {

class IElementDatabaseService;
class IElementTypeRepository;
class IProjectInfo;
class ITagRepository;
class IVanrikAnalytics;
class IVanrikTelemetry;
class VanrikSystem;

// The plan elements of the open project. Additions and deletions are written through the element
// database service at once; property changes are written by the listeners that service attaches
// and relayed here as OnElementChanged.
//
// The store lock guards the top-level store and the child list; the store's notifications (and
// those of Sensors and Actuators, kept in step with it) are raised while it is held.
class ElementRepository : public IElementRepository
{
public:
    static const Guid ExtinguishingSensorTypeId;
    static const Guid ExtinguishingActuatorTypeId;
    static const Guid FireAlarmSystemActuatorTypeId;

    // tagRepository may be null (system work is then skipped); analytics null records nothing.
    ElementRepository(std::shared_ptr<IElementDatabaseService> elementDatabaseService,
                      std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                      std::shared_ptr<IVanrikTelemetry> telemetry, std::shared_ptr<IProjectInfo> projectInfo,
                      std::shared_ptr<IZoneRepository> zoneRepository, std::shared_ptr<ITagRepository> tagRepository,
                      std::shared_ptr<IVanrikAnalytics> analytics = nullptr);
    ~ElementRepository() override;

    ConcurrentReadOnlyObservableCollection<Ptr>& Elements() override { return m_elementsView; }
    ConcurrentReadOnlyObservableCollection<SensorPtr>& Sensors() override { return m_sensorsView; }
    ConcurrentReadOnlyObservableCollection<ActorPtr>& Actuators() override { return m_actuatorsView; }
    Signal<const ElementChangedEventArgs&>& OnElementChanged() override { return m_onElementChanged; }

    std::vector<Ptr> GetList() const override;
    std::vector<SensorPtr> GetListOfSensors() const override;
    std::vector<ActorPtr> GetListOfActuators() const override;
    std::vector<SensorPtr> GetSensorsAndChildSensors() const override;
    std::vector<ActorPtr> GetActuatorsAndChildActuators() const override;
    std::vector<Ptr> GetElementsOnFloor(const Floor* floor) const override;
    std::vector<Ptr> GetElementsInZone(const Zone* zone) const override;

    bool Contains(const PlanElement* element) const override;
    Ptr GetElementById(std::optional<qint64> id) const override;
    Ptr GetElementByIdentificationCode(const NText& code) const override;
    std::vector<ActorPtr> GetElementsMatchingCategories(const std::vector<std::shared_ptr<ActorCategory>>& categories,
                                                        bool useSystems) const override;
    Ptr FindElementClosestToThat(const Ptr& element, const std::function<bool(const Ptr&)>& predicate) const override;
    bool AreActuatorsDistinct(const ActorPtr& first, const ActorPtr& second, SensorPtr& sensor) const override;
    bool CanConvertElementToChildElement(const Ptr& element, const Ptr& newParent) const override;

    QCoro::Task<void> AddElement(Ptr elem, bool skipDefaultConnections, bool skipDefaultSystem) override;
    QCoro::Task<void> SetDefaultConnections(Ptr element) override;
    void BeginBulkWrite() override;
    QCoro::Task<void> EndBulkWrite() override;
    QCoro::Task<void> ReplaceAllConnections(std::vector<SensorPtr> sensors, bool toDefault) override;
    QCoro::Task<void> ChangeConnectionsAsOneUnit(std::vector<SensorPtr> sensors, std::function<void()> change,
                                                 Ptr defaultsFor = nullptr) override;
    void ChangeInMemoryOnly(const std::function<void()>& change) override;
    QCoro::Task<void> DeleteElement(Ptr elem) override;
    QCoro::Task<void> DeleteElementsOnFloor(std::shared_ptr<Floor> floor) override;
    QCoro::Task<void> LoadElementsFromDB(QList<std::shared_ptr<Floor>> floors, IZoneRepository* zoneRepository) override;
    ElementsLeftOut LeftOutAtLoad() const override;
    QCoro::Task<void> ConvertElementToChildElement(Ptr element, Ptr newParent,
                                                   ICreateElementService* createElementService) override;
    QCoro::Task<Ptr> CreateAlarmStateFromElement(Ptr newParent, Ptr source, ICreateElementService* createElementService,
                                                 QString name) override;
    void UpdateZones() override;

    QCoro::Task<std::optional<std::vector<Ptr>>> GetPlanElementsByName(QString name) override;
    QCoro::Task<std::optional<std::vector<SensorPtr>>> GetSensorsByName(QString name) override;

    // The actuator's name, or "Anlage", with " (1)", " (2)" ... appended while another tag has it.
    QString GetQuilletSystemNameFromActor(const Actor& actuator) const;
    // Canvas distance between the elements' positions on their first floors.
    static double CalculateDistance(const PlanElement& a, const PlanElement& b);

    // The queries over given lists, for stores of elements other than this repository's.
    static std::vector<Ptr> ElementsOnFloor(const std::vector<Ptr>& elements, const Floor* floor);
    static std::vector<Ptr> ElementsInZone(const std::vector<Ptr>& elements, const Zone* zone);
    static Ptr ElementWithId(const std::vector<Ptr>& elements, std::optional<qint64> id);
    static Ptr ElementWithIdentificationCode(const std::vector<Ptr>& elements, const NText& code);
    // The tag repository is needed only with useSystems (for the super systems of sub-systems).
    static std::vector<ActorPtr> ActuatorsMatchingCategories(const std::vector<ActorPtr>& actuators,
                                                             const std::vector<std::shared_ptr<ActorCategory>>& categories,
                                                             bool useSystems, const ITagRepository* tagRepository);

private:
    // The top-level actuators a newly placed sensor of this type is connected to.
    std::vector<Ptr> DefaultTargetsOf(const Sensor& sensor) const;
    // The automatic connections of a newly placed element, written through as they are made.
    void applyDefaultConnections(const Ptr& element);
    void ApplyChanges(const CollectionChange<Ptr>& change);
    void ObserverAllElements(const std::weak_ptr<PlanElement>& weak, const QString& name);
    void Observe(const Ptr& elem);
    // After the file refused to delete the element: puts it back as the file holds it.
    void ShowRefusedDeleteAsStored(const Ptr& elem, const Ptr& parent, const std::vector<SensorPtr>& triggering);
    void OnZoneAddedOrRemoved(const CollectionChange<std::shared_ptr<Zone>>& change);
    void TrackUsage(const QString& name) const;
    void RemoveFromStore(const Ptr& element);
    QCoro::Task<void> AssignDefaultSystem(Ptr element);
    std::shared_ptr<VanrikSystem> FirstSystem(const std::function<bool(const VanrikSystem&)>& condition) const;
    std::shared_ptr<VanrikSystem> SystemNamed(const QString& name) const;

    std::shared_ptr<IElementDatabaseService> m_db;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IVanrikTelemetry> m_telemetry;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IZoneRepository> m_zoneRepository;
    std::shared_ptr<ITagRepository> m_tagRepository;
    std::shared_ptr<IVanrikAnalytics> m_analytics;

    std::shared_ptr<std::recursive_mutex> m_lock = std::make_shared<std::recursive_mutex>();
    std::shared_ptr<ObservableCollection<Ptr>> m_store = std::make_shared<ObservableCollection<Ptr>>();
    std::vector<Ptr> m_children;
    std::shared_ptr<ObservableCollection<SensorPtr>> m_sensors = std::make_shared<ObservableCollection<SensorPtr>>();
    std::shared_ptr<ObservableCollection<ActorPtr>> m_actuators = std::make_shared<ObservableCollection<ActorPtr>>();
    ConcurrentReadOnlyObservableCollection<Ptr> m_elementsView{m_store, m_lock};
    ConcurrentReadOnlyObservableCollection<SensorPtr> m_sensorsView{m_sensors, m_lock};
    ConcurrentReadOnlyObservableCollection<ActorPtr> m_actuatorsView{m_actuators, m_lock};
    Signal<const ElementChangedEventArgs&> m_onElementChanged;

    std::unordered_map<const PlanElement*, ScopedConnection> m_observers;
    ScopedConnection m_storeConnection;
    ScopedConnection m_zoneConnection;
    // Off once the repository is gone: a write that ends after it touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik

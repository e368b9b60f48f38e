#pragma once

#include "data/repositories/IElementRepository.h"
#include "utility/collections/ObservableCollection.h"

#include <mutex>

namespace vanrik {

class ITagRepository;

// The elements of a snapshot of the model (ModelSnapshot): the lists as the model's repository gave them, read
// only. Nothing changes them, so nothing is ever announced; every change is refused.
class SnapshotElementRepository final : public IElementRepository
{
public:
    struct Lists
    {
        std::vector<Ptr> elements;
        std::vector<SensorPtr> sensors;
        std::vector<ActorPtr> actuators;
        std::vector<SensorPtr> sensorsAndChildren;
        std::vector<ActorPtr> actuatorsAndChildren;
    };

    // The tag repository (of the same snapshot) finds the super systems of sub-systems.
    SnapshotElementRepository(Lists lists, const ITagRepository* tags);
    ~SnapshotElementRepository() override;

    ConcurrentReadOnlyObservableCollection<Ptr>& Elements() override { return m_elementsView; }
    ConcurrentReadOnlyObservableCollection<SensorPtr>& Sensors() override { return m_sensorsView; }
    ConcurrentReadOnlyObservableCollection<ActorPtr>& Actuators() override { return m_actuatorsView; }
    Signal<const ElementChangedEventArgs&>& OnElementChanged() override { return m_onElementChanged; }

    std::vector<Ptr> GetList() const override { return m_lists.elements; }
    std::vector<SensorPtr> GetListOfSensors() const override { return m_lists.sensors; }
    std::vector<ActorPtr> GetListOfActuators() const override { return m_lists.actuators; }
    std::vector<SensorPtr> GetSensorsAndChildSensors() const override { return m_lists.sensorsAndChildren; }
    std::vector<ActorPtr> GetActuatorsAndChildActuators() const override { return m_lists.actuatorsAndChildren; }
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
    QCoro::Task<void> ReplaceAllConnections(std::vector<SensorPtr> sensors, bool toDefault) override;
    QCoro::Task<void> ChangeConnectionsAsOneUnit(std::vector<SensorPtr> sensors, std::function<void()> change,
                                                 Ptr defaultsFor = nullptr) override;
    QCoro::Task<void> DeleteElement(Ptr elem) override;
    QCoro::Task<void> DeleteElementsOnFloor(std::shared_ptr<Floor> floor) override;
    QCoro::Task<void> LoadElementsFromDB(QList<std::shared_ptr<Floor>> floors, IZoneRepository* zoneRepository) override;
    QCoro::Task<void> ConvertElementToChildElement(Ptr element, Ptr newParent,
                                                   ICreateElementService* createElementService) override;
    QCoro::Task<Ptr> CreateAlarmStateFromElement(Ptr newParent, Ptr source, ICreateElementService* createElementService,
                                                 QString name) override;
    void UpdateZones() override;
    QCoro::Task<std::optional<std::vector<Ptr>>> GetPlanElementsByName(QString name) override;
    QCoro::Task<std::optional<std::vector<SensorPtr>>> GetSensorsByName(QString name) override;

private:
    Lists m_lists;
    const ITagRepository* m_tags;
    std::shared_ptr<std::recursive_mutex> m_lock = std::make_shared<std::recursive_mutex>();
    ConcurrentReadOnlyObservableCollection<Ptr> m_elementsView;
    ConcurrentReadOnlyObservableCollection<SensorPtr> m_sensorsView;
    ConcurrentReadOnlyObservableCollection<ActorPtr> m_actuatorsView;
    Signal<const ElementChangedEventArgs&> m_onElementChanged;
};

} // namespace vanrik

#include "data/repositories/SnapshotElementRepository.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/ElementRepository.h"
#include "data/repositories/ModelSnapshot.h"

#include <algorithm>

namespace vanrik {

SnapshotElementRepository::SnapshotElementRepository(Lists lists, const ITagRepository* tags)
    : m_lists(std::move(lists)), m_tags(tags),
      m_elementsView(std::make_shared<ObservableCollection<Ptr>>(m_lists.elements), m_lock),
      m_sensorsView(std::make_shared<ObservableCollection<SensorPtr>>(m_lists.sensors), m_lock),
      m_actuatorsView(std::make_shared<ObservableCollection<ActorPtr>>(m_lists.actuators), m_lock)
{
}

SnapshotElementRepository::~SnapshotElementRepository() = default;

std::vector<SnapshotElementRepository::Ptr> SnapshotElementRepository::GetElementsOnFloor(const Floor* floor) const
{
    return ElementRepository::ElementsOnFloor(m_lists.elements, floor);
}

std::vector<SnapshotElementRepository::Ptr> SnapshotElementRepository::GetElementsInZone(const Zone* zone) const
{
    return ElementRepository::ElementsInZone(m_lists.elements, zone);
}

bool SnapshotElementRepository::Contains(const PlanElement* element) const
{
    const auto same = [element](const auto& e) { return e.get() == element; };
    return std::any_of(m_lists.elements.begin(), m_lists.elements.end(), same)
        || std::any_of(m_lists.sensorsAndChildren.begin(), m_lists.sensorsAndChildren.end(), same)
        || std::any_of(m_lists.actuatorsAndChildren.begin(), m_lists.actuatorsAndChildren.end(), same);
}

SnapshotElementRepository::Ptr SnapshotElementRepository::GetElementById(std::optional<qint64> id) const
{
    return ElementRepository::ElementWithId(m_lists.elements, id);
}

SnapshotElementRepository::Ptr SnapshotElementRepository::GetElementByIdentificationCode(const NText& code) const
{
    return ElementRepository::ElementWithIdentificationCode(m_lists.elements, code);
}

std::vector<SnapshotElementRepository::ActorPtr> SnapshotElementRepository::GetElementsMatchingCategories(
    const std::vector<std::shared_ptr<ActorCategory>>& categories, bool useSystems) const
{
    return ElementRepository::ActuatorsMatchingCategories(m_lists.actuators, categories, useSystems, m_tags);
}

SnapshotElementRepository::Ptr SnapshotElementRepository::FindElementClosestToThat(
    const Ptr&, const std::function<bool(const Ptr&)>&) const
{
    throw ModelSnapshot::Refusal();
}

bool SnapshotElementRepository::AreActuatorsDistinct(const ActorPtr&, const ActorPtr&, SensorPtr&) const
{
    throw ModelSnapshot::Refusal();
}

bool SnapshotElementRepository::CanConvertElementToChildElement(const Ptr&, const Ptr&) const
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::AddElement(Ptr, bool, bool)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::SetDefaultConnections(Ptr)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::ReplaceAllConnections(std::vector<SensorPtr>, bool)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::ChangeConnectionsAsOneUnit(std::vector<SensorPtr>, std::function<void()>,
                                                                        Ptr)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::DeleteElement(Ptr)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::DeleteElementsOnFloor(std::shared_ptr<Floor>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::LoadElementsFromDB(QList<std::shared_ptr<Floor>>, IZoneRepository*)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementRepository::ConvertElementToChildElement(Ptr, Ptr, ICreateElementService*)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<SnapshotElementRepository::Ptr> SnapshotElementRepository::CreateAlarmStateFromElement(
    Ptr, Ptr, ICreateElementService*, QString)
{
    throw ModelSnapshot::Refusal();
}

void SnapshotElementRepository::UpdateZones()
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<std::optional<std::vector<SnapshotElementRepository::Ptr>>> SnapshotElementRepository::GetPlanElementsByName(
    QString)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<std::optional<std::vector<SnapshotElementRepository::SensorPtr>>> SnapshotElementRepository::GetSensorsByName(
    QString)
{
    throw ModelSnapshot::Refusal();
}

} // namespace vanrik

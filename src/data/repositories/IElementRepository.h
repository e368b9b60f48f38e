#pragma once

#include "data/database/ElementsLeftOut.h"
#include "utility/NText.h"
#include "utility/Signal.h"
#include "utility/WeakEventListener.h"
#include "utility/collections/ConcurrentReadOnlyObservableCollection.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class ActorCategory;
class Actor;
class Floor;
class ICreateElementService;
class IZoneRepository;
class PlanElement;
class Sensor;
class Zone;

// A property change of an element, relayed by the element repository. Element is none when the
// sender is no sensor or actuator, and for the notice after a load (whose name is empty).
struct ElementChangedEventArgs
{
    std::shared_ptr<PlanElement> Element;
    QString PropertyName;
};

// The in-memory model of all plan elements of the open project. Every creation and deletion of an
// element goes through it; property changes are written through by the element database service.
class IElementRepository
{
public:
    using Ptr = std::shared_ptr<PlanElement>;
    using SensorPtr = std::shared_ptr<Sensor>;
    using ActorPtr = std::shared_ptr<Actor>;

    virtual ~IElementRepository() = default;

    // The top-level elements, sensors and actuators (children excluded), in order of addition.
    virtual ConcurrentReadOnlyObservableCollection<Ptr>& Elements() = 0;
    virtual ConcurrentReadOnlyObservableCollection<SensorPtr>& Sensors() = 0;
    virtual ConcurrentReadOnlyObservableCollection<ActorPtr>& Actuators() = 0;
    // Every property change of every element in the repository.
    virtual Signal<const ElementChangedEventArgs&>& OnElementChanged() = 0;

    // Snapshots; later changes of the store do not touch them.
    virtual std::vector<Ptr> GetList() const = 0;
    virtual std::vector<SensorPtr> GetListOfSensors() const = 0;
    virtual std::vector<ActorPtr> GetListOfActuators() const = 0;
    virtual std::vector<SensorPtr> GetSensorsAndChildSensors() const = 0;
    virtual std::vector<ActorPtr> GetActuatorsAndChildActuators() const = 0;
    virtual std::vector<Ptr> GetElementsOnFloor(const Floor* floor) const = 0;
    virtual std::vector<Ptr> GetElementsInZone(const Zone* zone) const = 0;

    virtual bool Contains(const PlanElement* element) const = 0;
    virtual Ptr GetElementById(std::optional<qint64> id) const = 0;
    virtual Ptr GetElementByIdentificationCode(const NText& code) const = 0;
    virtual std::vector<ActorPtr> GetElementsMatchingCategories(
        const std::vector<std::shared_ptr<ActorCategory>>& categories, bool useSystems) const = 0;
    virtual Ptr FindElementClosestToThat(const Ptr& element, const std::function<bool(const Ptr&)>& predicate) const = 0;
    // False, with the (parent) sensor that triggers both, when one sensor triggers both families.
    virtual bool AreActuatorsDistinct(const ActorPtr& first, const ActorPtr& second, SensorPtr& sensor) const = 0;
    virtual bool CanConvertElementToChildElement(const Ptr& element, const Ptr& newParent) const = 0;

    virtual QCoro::Task<void> AddElement(Ptr elem, bool skipDefaultConnections, bool skipDefaultSystem) = 0;
    virtual QCoro::Task<void> SetDefaultConnections(Ptr element) = 0;
    // Empties the connections of every given sensor and, with toDefault, connects each as a newly placed sensor of
    // its type would be. One unit: when a write fails, the file keeps the old connections, every sensor gets its
    // old set back in memory, and the failure passes on.
    virtual QCoro::Task<void> ReplaceAllConnections(std::vector<SensorPtr> sensors, bool toDefault) = 0;
    // Runs change, which alters only connections of the given sensors, then, with defaultsFor, connects that element
    // as a newly placed element of its type would be (the sensors must hold every sensor that may gain it). One
    // unit as above: when a write fails, the file and every sensor keep their old connections and the failure passes
    // on. Without a database behind the repository the steps simply run.
    virtual QCoro::Task<void> ChangeConnectionsAsOneUnit(std::vector<SensorPtr> /*sensors*/, std::function<void()> change,
                                                         Ptr defaultsFor = nullptr)
    {
        change();
        if (defaultsFor)
            co_await SetDefaultConnections(defaultsFor);
    }
    // Runs change, which alters elements in memory the way a unit of its own alters them in the file (a merge of
    // zones moves the links of hand-assigned zones), or back to what the file holds: nothing of it is written through.
    virtual void ChangeInMemoryOnly(const std::function<void()>& change) { change(); }
    virtual QCoro::Task<void> DeleteElement(Ptr elem) = 0;
    virtual QCoro::Task<void> DeleteElementsOnFloor(std::shared_ptr<Floor> floor) = 0;
    virtual QCoro::Task<void> LoadElementsFromDB(QList<std::shared_ptr<Floor>> floors, IZoneRepository* zoneRepository) = 0;
    // The stored elements that LoadElementsFromDB could not load, by reason; they stay in the file untouched.
    virtual ElementsLeftOut LeftOutAtLoad() const { return {}; }
    virtual QCoro::Task<void> ConvertElementToChildElement(Ptr element, Ptr newParent,
                                                           ICreateElementService* createElementService) = 0;
    virtual QCoro::Task<Ptr> CreateAlarmStateFromElement(Ptr newParent, Ptr source,
                                                         ICreateElementService* createElementService, QString name) = 0;
    // Every top-level element recomputes its automatic zones.
    virtual void UpdateZones() = 0;

    // Between these two calls, new elements and changes of elements are kept and then written to the project
    // file as one unit by EndBulkWrite (a bulk edit of thousands of elements then costs one commit, not thousands).
    // Without a database behind the repository they do nothing.
    virtual void BeginBulkWrite() {}
    virtual QCoro::Task<void> EndBulkWrite() { co_return; }

    // The stored elements whose trimmed number is the trimmed name; none when there is none.
    virtual QCoro::Task<std::optional<std::vector<Ptr>>> GetPlanElementsByName(QString name) = 0;
    virtual QCoro::Task<std::optional<std::vector<SensorPtr>>> GetSensorsByName(QString name) = 0;
};

// Subscribes listener to OnElementChanged without keeping it alive; keep the returned listener and
// Detach() it when done.
template <typename TInstance, typename Handler>
auto AddWeakElementChangedListener(IElementRepository& repository, const std::shared_ptr<TInstance>& listener,
                                   Handler&& handler)
{
    return vanrik::detail::addWeakListener<TInstance, IElementRepository, ElementChangedEventArgs>(
        repository.OnElementChanged(), repository, listener, std::forward<Handler>(handler));
}

} // namespace vanrik

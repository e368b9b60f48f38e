#pragma once

#include "data/model/DetectorType.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikColor.h"
#include "utility/collections/PausibleObservableHashSet.h"

#include <limits>

namespace vanrik {

class Actor;

// An alarm source. It holds the connections of the control matrix: the set of actuators it
// triggers, with at most one member of each actuator family (a parent and its alarm states).
class Sensor : public PlanElement
{
public:
    using ActorPtr = std::shared_ptr<Actor>;
    using RelatedSet = PausibleObservableHashSet<ActorPtr>;

    static constexpr const char* AlarmStateColorProperty = "AlarmStateColor";
    static constexpr const char* DetectorTypeProperty = "DetectorType";
    static constexpr const char* DetectorTypeStringProperty = "DetectorTypeString";
    static constexpr qint64 kNotStored = std::numeric_limits<qint64>::min();
    static constexpr const char* kTwoSensorRequirement = "2-Melderabhängigkeit";

    // A new sensor (restoring false) takes its detector type from the type.
    explicit Sensor(std::shared_ptr<Sensortype> type, bool restoring = false);
    ~Sensor() override;

    std::shared_ptr<Sensortype> SensorType() const { return std::static_pointer_cast<Sensortype>(ElementType()); }

    VanrikColor AlarmStateColor() const noexcept { return m_alarmStateColor; }
    void setAlarmStateColor(const VanrikColor& value) { Set(m_alarmStateColor, value, AlarmStateColorProperty); }

    vanrik::DetectorType DetectorType() const noexcept { return m_detectorType; }
    void setDetectorType(vanrik::DetectorType value);
    QString DetectorTypeString() const;
    // ArgumentError for a text that names no member (case-sensitive).
    void setDetectorTypeString(const QString& value);

    // Every change of RelatedElements with its items, raised before the change is announced as "RelatedElements":
    // who writes the set from its changes has them when that announcement asks for the write.
    Signal<const RelatedSet::CollectionChangeType&> RelatedElementsChanged;

    // The actuators this sensor triggers; every change is announced as "RelatedElements".
    RelatedSet& RelatedElements() noexcept { return m_relatedElements; }
    const RelatedSet& RelatedElements() const noexcept { return m_relatedElements; }

    // Row id of the sensor's own row; kNotStored until inserted.
    qint64 SensorId() const noexcept { return m_sensorId; }
    void setSensorId(qint64 value) noexcept { m_sensorId = value; }

    bool IsConnected(const std::vector<Ptr>& elements) const override;
    // The actuator itself when triggered, else its first triggered child, else none.
    ActorPtr ConnectedToWhichChild(const ActorPtr& actuator) const;

    // Ignored for anything but an actuator and for one already connected; applies the family rule.
    void AddRelatedElement(const Ptr& element);
    void RemoveRelatedElement(const Ptr& element);
    void ToggleRelatedElement(const ActorPtr& a);
    // More than five items are announced as one reset.
    void AddRelatedElements(const std::vector<Ptr>& elements);
    // Each new actuator with its own notification.
    void AddRelatedActuators(const std::vector<ActorPtr>& actuators);
    void RemoveRelatedElements(const std::vector<Ptr>& elements);
    void CopyRelatedElementsFrom(const Sensor* source);

    // The child sensors in reverse order, then this sensor.
    std::vector<std::shared_ptr<Sensor>> GetChildrenAndSelf();

    std::shared_ptr<Sensor> Clone(bool withoutChildren) const;
    Ptr CloneElement(bool withoutChildren) const override { return Clone(withoutChildren); }
    // Also the sensor's own values; the connections are links and stay as they are.
    void CopyValuesFrom(const PlanElement& source) override;

    bool CanMarkAsTwoSensorRequirement() const;
    void MarkAsTwoSensorRequirement();

protected:
    void PrepareChildClone(PlanElement& clone, ICreateElementService* createElementService, int number) override;
    void OnChildAdded(PlanElement& child) override;

private:
    // Before the actuator is added: a sensor triggers at most one member of a family.
    void ApplyFamilyRule(const ActorPtr& a);

    VanrikColor m_alarmStateColor{0xFF, 0x00, 0x00, 0xFF};
    vanrik::DetectorType m_detectorType = vanrik::DetectorType::AM;
    RelatedSet m_relatedElements;
    qint64 m_sensorId = kNotStored;
};

} // namespace vanrik

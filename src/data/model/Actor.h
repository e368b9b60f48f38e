#pragma once

#include "data/model/Actortype.h"
#include "data/model/PlanElement.h"

#include <limits>

namespace vanrik {

class Sensor;

// A controlled installation (actuator). It stores no connections: every connection operation
// forwards to the sensors involved.
class Actor : public PlanElement
{
public:
    static constexpr const char* IsAutonomousProperty = "IsAutonomous";
    static constexpr qint64 kNotStored = std::numeric_limits<qint64>::min();

    explicit Actor(std::shared_ptr<Actortype> type, bool restoring = false);
    ~Actor() override;

    std::shared_ptr<Actortype> ActorType() const { return std::static_pointer_cast<Actortype>(ElementType()); }

    // Row id of the actuator's own row; kNotStored until inserted.
    qint64 ActorId() const noexcept { return m_actorId; }
    void setActorId(qint64 value) noexcept { m_actorId = value; }

    bool IsAutonomous() const noexcept { return m_isAutonomous; }
    void setIsAutonomous(bool value) { Set(m_isAutonomous, value, IsAutonomousProperty); }

    // InvalidOperationError "Only sensors allowed" for anything but a sensor.
    void AddRelatedElement(const Ptr& element);
    void RemoveRelatedElement(const Ptr& element);
    // Every item must be a sensor; checked before anything changes.
    void AddRelatedElements(const std::vector<Ptr>& elements);
    void RemoveRelatedElements(const std::vector<Ptr>& elements);

    bool IsConnected(const std::vector<Ptr>& elements) const override;

    // The clone is not autonomous.
    std::shared_ptr<Actor> Clone(bool withoutChildren) const;
    Ptr CloneElement(bool withoutChildren) const override { return Clone(withoutChildren); }
    // Also the actuator's own values.
    void CopyValuesFrom(const PlanElement& source) override;

protected:
    bool CountsZoneEdges() const override { return true; }
    void PrepareChildClone(PlanElement& clone, ICreateElementService* createElementService, int number) override;

private:
    std::shared_ptr<Actor> self();

    qint64 m_actorId = kNotStored;
    bool m_isAutonomous = false;
};

} // namespace vanrik

#include "data/model/Actor.h"

#include "data/model/Sensor.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

namespace {

std::shared_ptr<Sensor> requireSensor(const PlanElement::Ptr& element)
{
    auto sensor = std::dynamic_pointer_cast<Sensor>(element);
    if (!sensor)
        throw InvalidOperationError(QStringLiteral("Only sensors allowed"));
    return sensor;
}

std::vector<std::shared_ptr<Sensor>> requireSensors(const std::vector<PlanElement::Ptr>& elements)
{
    std::vector<std::shared_ptr<Sensor>> sensors;
    sensors.reserve(elements.size());
    for (const auto& element : elements) {
        if (auto sensor = std::dynamic_pointer_cast<Sensor>(element))
            sensors.push_back(std::move(sensor));
    }
    if (sensors.size() != elements.size())
        throw InvalidOperationError(QStringLiteral("Only sensors allowed"));
    return sensors;
}

} // namespace

Actor::Actor(std::shared_ptr<Actortype> type, bool restoring) : PlanElement(std::move(type), restoring) {}

Actor::~Actor() = default;

void Actor::CopyValuesFrom(const PlanElement& source)
{
    PlanElement::CopyValuesFrom(source);
    if (const auto* actor = dynamic_cast<const Actor*>(&source)) {
        m_actorId = actor->m_actorId;
        m_isAutonomous = actor->m_isAutonomous;
    }
}

std::shared_ptr<Actor> Actor::self()
{
    return std::static_pointer_cast<Actor>(shared_from_this());
}

void Actor::AddRelatedElement(const Ptr& element)
{
    auto sensor = requireSensor(element);
    auto me = self();
    if (!sensor->RelatedElements().Contains(me))
        sensor->AddRelatedElement(me);
}

void Actor::RemoveRelatedElement(const Ptr& element)
{
    auto sensor = requireSensor(element);
    auto me = self();
    if (sensor->RelatedElements().Contains(me))
        sensor->RemoveRelatedElement(me);
}

void Actor::AddRelatedElements(const std::vector<Ptr>& elements)
{
    const auto sensors = requireSensors(elements);
    auto me = self();
    for (const auto& sensor : sensors)
        sensor->AddRelatedElement(me);
}

void Actor::RemoveRelatedElements(const std::vector<Ptr>& elements)
{
    const auto sensors = requireSensors(elements);
    auto me = self();
    for (const auto& sensor : sensors) {
        if (sensor->RelatedElements().Contains(me))
            sensor->RemoveRelatedElement(me);
    }
}

bool Actor::IsConnected(const std::vector<Ptr>& elements) const
{
    auto me = std::static_pointer_cast<Actor>(std::const_pointer_cast<PlanElement>(shared_from_this()));
    return std::any_of(elements.begin(), elements.end(), [&](const Ptr& element) {
        auto sensor = std::dynamic_pointer_cast<Sensor>(element);
        return sensor && sensor->RelatedElements().Contains(me);
    });
}

std::shared_ptr<Actor> Actor::Clone(bool withoutChildren) const
{
    auto clone = std::make_shared<Actor>(ActorType(), true);
    InternalClone(clone.get(), withoutChildren);
    return clone;
}

void Actor::PrepareChildClone(PlanElement& clone, ICreateElementService*, int number)
{
    const NText abbreviation = ElementType()->Abbreviation();
    const QString first = isNullOrEmpty(abbreviation) ? QString() : abbreviation->left(1);
    clone.setAlarmStateAbbreviation(first + QString::number(number));
}

} // namespace vanrik

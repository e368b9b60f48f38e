#include "data/model/Sensor.h"

#include "data/model/Actor.h"
#include "data/model/EnumExtensions.h"
#include "data/service/ICreateElementService.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

Sensor::Sensor(std::shared_ptr<Sensortype> type, bool restoring) : PlanElement(type, restoring)
{
    if (!restoring)
        m_detectorType = type->DetectorTyp();
    m_relatedElements.SetOwnerHook([this](const RelatedSet::CollectionChangeType& change) {
        if (RelatedElementsChanged.handlerCount() > 0)
            RelatedElementsChanged.emit(change);
        OnPropertyChanged(RelatedElementsProperty);
    });
}

Sensor::~Sensor() = default;

void Sensor::CopyValuesFrom(const PlanElement& source)
{
    PlanElement::CopyValuesFrom(source);
    if (const auto* sensor = dynamic_cast<const Sensor*>(&source)) {
        m_alarmStateColor = sensor->m_alarmStateColor;
        m_detectorType = sensor->m_detectorType;
        m_sensorId = sensor->m_sensorId;
    }
}

void Sensor::setDetectorType(vanrik::DetectorType value)
{
    if (m_detectorType == value)
        return;
    m_detectorType = value;
    OnPropertyChanged(DetectorTypeProperty);
    OnPropertyChanged(DetectorTypeStringProperty);
}

QString Sensor::DetectorTypeString() const
{
    return EnumExtensions::GetStringValue(m_detectorType);
}

void Sensor::setDetectorTypeString(const QString& value)
{
    const auto parsed = EnumExtensions::DetectorTypeFromString(value);
    if (EnumExtensions::GetStringValue(parsed) != value)
        throw ArgumentError(QStringLiteral("Requested value '%1' was not found in DetectorType.").arg(value));
    setDetectorType(parsed);
}

bool Sensor::IsConnected(const std::vector<Ptr>& elements) const
{
    for (const auto& element : elements) {
        if (auto actuator = std::dynamic_pointer_cast<Actor>(element); actuator && m_relatedElements.Contains(actuator))
            return true;
    }
    return false;
}

Sensor::ActorPtr Sensor::ConnectedToWhichChild(const ActorPtr& actuator) const
{
    if (!actuator)
        return nullptr;
    if (m_relatedElements.Contains(actuator))
        return actuator;
    for (const auto& child : actuator->Children()) {
        if (auto a = std::dynamic_pointer_cast<Actor>(child); a && m_relatedElements.Contains(a))
            return a;
    }
    return nullptr;
}

void Sensor::ApplyFamilyRule(const ActorPtr& a)
{
    if (auto parent = a->Parent()) {
        if (auto p = std::dynamic_pointer_cast<Actor>(parent); p && m_relatedElements.Contains(p)) {
            m_relatedElements.Remove(p);
            return;
        }
        const auto siblings = parent->Children().items();
        for (const auto& sibling : siblings) {
            if (sibling == a)
                continue;
            if (auto s = std::dynamic_pointer_cast<Actor>(sibling); s && m_relatedElements.Contains(s)) {
                m_relatedElements.Remove(s);
                return;
            }
        }
        return;
    }
    const auto children = a->Children().items();
    for (const auto& child : children) {
        if (auto c = std::dynamic_pointer_cast<Actor>(child))
            m_relatedElements.Remove(c);
    }
}

void Sensor::AddRelatedElement(const Ptr& element)
{
    auto actuator = std::dynamic_pointer_cast<Actor>(element);
    if (!actuator || m_relatedElements.Contains(actuator))
        return;
    ApplyFamilyRule(actuator);
    m_relatedElements.Add(actuator);
}

void Sensor::RemoveRelatedElement(const Ptr& element)
{
    if (auto actuator = std::dynamic_pointer_cast<Actor>(element))
        m_relatedElements.Remove(actuator);
}

void Sensor::ToggleRelatedElement(const ActorPtr& a)
{
    if (!a)
        throw ArgumentNullError(QStringLiteral("a"));
    if (m_relatedElements.Contains(a)) {
        m_relatedElements.Remove(a);
    } else {
        ApplyFamilyRule(a);
        m_relatedElements.Add(a);
    }
}

void Sensor::AddRelatedElements(const std::vector<Ptr>& elements)
{
    const bool pause = int(elements.size()) > kBulkChangeThreshold;
    if (pause)
        m_relatedElements.setIsPaused(true);
    try {
        for (const auto& element : elements)
            AddRelatedElement(element);
    } catch (...) {
        if (pause)
            m_relatedElements.setIsPaused(false);
        throw;
    }
    if (pause)
        m_relatedElements.setIsPaused(false);
}

void Sensor::AddRelatedActuators(const std::vector<ActorPtr>& actuators)
{
    for (const auto& actuator : actuators) {
        if (!actuator || m_relatedElements.Contains(actuator))
            continue;
        ApplyFamilyRule(actuator);
        m_relatedElements.Add(actuator);
    }
}

void Sensor::RemoveRelatedElements(const std::vector<Ptr>& elements)
{
    const bool pause = int(elements.size()) > kBulkChangeThreshold;
    if (pause)
        m_relatedElements.setIsPaused(true);
    for (const auto& element : elements)
        RemoveRelatedElement(element);
    if (pause)
        m_relatedElements.setIsPaused(false);
}

void Sensor::CopyRelatedElementsFrom(const Sensor* source)
{
    if (!source)
        throw ArgumentNullError(QStringLiteral("source"));
    m_relatedElements.ReplaceWith(source->m_relatedElements.toVector());
}

std::vector<std::shared_ptr<Sensor>> Sensor::GetChildrenAndSelf()
{
    std::vector<std::shared_ptr<Sensor>> result;
    const auto& children = Children().items();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto s = std::dynamic_pointer_cast<Sensor>(*it))
            result.push_back(std::move(s));
    }
    result.push_back(std::static_pointer_cast<Sensor>(shared_from_this()));
    return result;
}

std::shared_ptr<Sensor> Sensor::Clone(bool withoutChildren) const
{
    auto clone = std::make_shared<Sensor>(SensorType(), true);
    clone->setDetectorType(m_detectorType);
    clone->setAlarmStateColor(m_alarmStateColor);
    clone->CopyRelatedElementsFrom(this);
    InternalClone(clone.get(), withoutChildren);
    return clone;
}

bool Sensor::CanMarkAsTwoSensorRequirement() const
{
    const auto& text = SpecialVerificationProperties();
    return !text || !text->contains(QString::fromUtf8(kTwoSensorRequirement), Qt::CaseSensitive);
}

void Sensor::MarkAsTwoSensorRequirement()
{
    const QString mark = QString::fromUtf8(kTwoSensorRequirement);
    const auto& text = SpecialVerificationProperties();
    if (isNullOrEmpty(text))
        setSpecialVerificationProperties(mark);
    else if (!text->contains(mark, Qt::CaseSensitive))
        setSpecialVerificationProperties(mark + QStringLiteral(" | ") + *text);
}

void Sensor::PrepareChildClone(PlanElement& clone, ICreateElementService* createElementService, int number)
{
    auto& sensor = static_cast<Sensor&>(clone);
    sensor.setAlarmStateColor(createElementService ? createElementService->GetDefaultAlarmStateColor(number)
                                                   : ICreateElementService::DefaultAlarmStateColor(number));
}

void Sensor::OnChildAdded(PlanElement& child)
{
    if (dynamic_cast<Sensor*>(&child))
        OnPropertyChanged(RelatedElementsProperty);
}

} // namespace vanrik

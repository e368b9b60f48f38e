#include "data/viewmodel/properties/ElementPropertiesViewModel.h"

#include "data/model/Actor.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/TagRepositoryExtensions.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/IdentificationCodeDisplay.h"
#include "data/strings/Resources.h"
#include "data/service/EnumLabelOptions.h"
#include "data/viewmodel/checker/IErrorCheckingListViewState.h"
#include "utility/FireAndForget.h"

#include <QCollator>
#include <algorithm>

namespace vanrik {

ElementPropertiesViewModel::ElementPropertiesViewModel(Services services) : m_s(std::move(services))
{
    if (m_s.zenState)
        m_zenChanged = m_s.zenState->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IErrorCheckingListViewState::ZenModeProperty))
                OnPropertyChanged(ZenModeProperty);
        });
    if (m_s.projects)
        m_project = m_s.projects->Project();
    if (m_project)
        m_projectChanged = m_project->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(Project::ShowDetectorTypeForSensorsProperty))
                OnPropertyChanged(ShowDetectorFieldProperty);
        });
    if (m_s.tags)
        m_tagsChanged = m_s.tags->TagsChanged.connect([this](const auto&) { UpdateSystems(); });
    UpdateSystems();
    m_ownChanged = PropertyChanged.connect([this](const QString& name) { onOwnPropertyChanged(name); });
    CalculateNearestNeighbor();
}

ElementPropertiesViewModel::~ElementPropertiesViewModel()
{
    *m_alive = false;
}

void ElementPropertiesViewModel::setElement(std::shared_ptr<PlanElement> value)
{
    if (value == m_element)
        return;
    m_elementChanged.disconnect();
    m_element = std::move(value);
    if (m_element)
        m_elementChanged = m_element->PropertyChanged.connect(
            [this](const QString& name) { onElementOrClosestChanged(name); });
    OnPropertyChanged(ElementProperty);
    OnPropertyChanged(ActuatorElementProperty);
    OnPropertyChanged(HasIdentificationCodeProperty);
    OnPropertyChanged(DisplayableIdentificationCodeProperty);
}

std::shared_ptr<Actor> ElementPropertiesViewModel::ActuatorElement() const
{
    return std::dynamic_pointer_cast<Actor>(m_element);
}

bool ElementPropertiesViewModel::IsSensor() const
{
    return dynamic_cast<const Sensor*>(m_element.get()) != nullptr;
}

bool ElementPropertiesViewModel::IsActor() const
{
    return dynamic_cast<const Actor*>(m_element.get()) != nullptr;
}

void ElementPropertiesViewModel::setClosestElementWithLocation(std::shared_ptr<PlanElement> value)
{
    if (value == m_closest)
        return;
    m_closestChanged.disconnect();
    m_closest = std::move(value);
    if (m_closest)
        m_closestChanged = m_closest->PropertyChanged.connect(
            [this](const QString& name) { onElementOrClosestChanged(name); });
    OnPropertyChanged(ClosestElementWithLocationProperty);
}

bool ElementPropertiesViewModel::ZenMode() const
{
    return m_s.zenState && m_s.zenState->ZenMode();
}

bool ElementPropertiesViewModel::inQuillet() const
{
    return m_s.projectInfo && m_s.projectInfo->InQuilletMode();
}

bool ElementPropertiesViewModel::ShowPreviewTab() const
{
    return IsSensor() && !inQuillet();
}

bool ElementPropertiesViewModel::ShowDetectorField() const
{
    if (!IsSensor())
        return false;
    return !m_project || (m_project->ShowDetectorTypeForSensors() && !inQuillet());
}

bool ElementPropertiesViewModel::IsInQuilletAndSensor() const
{
    return inQuillet() && IsSensor();
}

bool ElementPropertiesViewModel::Show2SensorShortcut() const
{
    return !m_readOnly && IsSensor();
}

bool ElementPropertiesViewModel::ShowFirstAbbreviationField() const
{
    return m_element && m_element->Children().Count() > 0;
}

bool ElementPropertiesViewModel::ShowAddPreAlarmButton() const
{
    return !m_readOnly && m_element && m_element->Children().Count() < kMaxChildren;
}

bool ElementPropertiesViewModel::ShouldShowPlanElementPrimaryImage() const
{
    return m_element && m_element->PrimaryImage();
}

bool ElementPropertiesViewModel::ShowLocationSuggestion() const
{
    if (m_readOnly || !m_closest || isNullOrWhiteSpace(m_closest->LocationInRoom()))
        return false;
    return !m_element || isNullOrWhiteSpace(m_element->LocationInRoom());
}

bool ElementPropertiesViewModel::HasIdentificationCode() const
{
    return m_element && !isNullOrWhiteSpace(m_element->IdentificationCode());
}

NText ElementPropertiesViewModel::DisplayableIdentificationCode() const
{
    if (!m_element)
        return std::nullopt;
    return IdentificationCodeDisplay::GetDisplayable(m_element->IdentificationCode());
}

QString ElementPropertiesViewModel::SpecialPropertiesLabel() const
{
    return inQuillet() ? Resources::Text(u"ElementPropertiesViewModel_SpecialPropertiesQuillet")
                       : Resources::Text(u"ElementPropertiesViewModel_SpecialPropertiesFull");
}

QString ElementPropertiesViewModel::TypeGlobalExplanationText() const
{
    if (!m_element || !m_element->ElementType())
        return QString();
    const bool global = m_element->ElementType()->Global();
    if (IsSensor())
        return Resources::Text(global ? u"ElementPropertiesViewModel_SensorGlobalFalse"
                                      : u"ElementPropertiesViewModel_SensorGlobalTrue");
    if (IsActor())
        return Resources::Text(global ? u"ElementPropertiesViewModel_ActorGlobalTrue"
                                      : u"ElementPropertiesViewModel_ActorGlobalFalse");
    return QString();
}

QString ElementPropertiesViewModel::ElementTypeDetectorTypeString() const
{
    const auto* sensor = dynamic_cast<const Sensor*>(m_element.get());
    if (!sensor || !sensor->SensorType())
        return QString();
    return DetectorTypesExtensions::ShortLabels().value(sensor->SensorType()->DetectorTyp());
}

int ElementPropertiesViewModel::BindableElementPositionInRoom() const
{
    return m_element ? int(m_element->PositionInRoom()) : 0;
}

void ElementPropertiesViewModel::setBindableElementPositionInRoom(int value)
{
    if (!m_element || int(m_element->PositionInRoom()) == value)
        return;
    m_element->setPositionInRoom(vanrik::PositionInRoom(value));
    OnPropertyChanged(BindableElementPositionInRoomProperty);
}

int ElementPropertiesViewModel::BindableElementConnectBy() const
{
    return m_element ? int(m_element->ConnectedBy()) : 0;
}

void ElementPropertiesViewModel::setBindableElementConnectBy(int value)
{
    if (!m_element || int(m_element->ConnectedBy()) == value)
        return;
    m_element->setConnectedBy(ConnectionType(value));
    OnPropertyChanged(BindableElementConnectByProperty);
}

int ElementPropertiesViewModel::BindableElementConnectedByWiringTyp() const
{
    return m_element ? int(m_element->ConnectedByWiringTyp()) : 0;
}

void ElementPropertiesViewModel::setBindableElementConnectedByWiringTyp(int value)
{
    if (!m_element || int(m_element->ConnectedByWiringTyp()) == value)
        return;
    m_element->setConnectedByWiringTyp(WiringType(value));
    OnPropertyChanged(BindableElementConnectedByWiringTypProperty);
}

int ElementPropertiesViewModel::BindableElementKopplerPositionInRoom() const
{
    return m_element ? int(m_element->KopplerPositionInRoom()) : 0;
}

void ElementPropertiesViewModel::setBindableElementKopplerPositionInRoom(int value)
{
    if (!m_element || int(m_element->KopplerPositionInRoom()) == value)
        return;
    m_element->setKopplerPositionInRoom(vanrik::PositionInRoom(value));
    OnPropertyChanged(BindableElementKopplerPositionInRoomProperty);
}

int ElementPropertiesViewModel::BindableElementDetectorType() const
{
    const auto* sensor = dynamic_cast<const Sensor*>(m_element.get());
    return sensor ? int(sensor->DetectorType()) : 0;
}

void ElementPropertiesViewModel::setBindableElementDetectorType(int value)
{
    auto* sensor = dynamic_cast<Sensor*>(m_element.get());
    if (!sensor || int(sensor->DetectorType()) == value)
        return;
    sensor->setDetectorType(vanrik::DetectorType(value));
    OnPropertyChanged(BindableElementDetectorTypeProperty);
}

const QList<BindableKeyValuePair>& ElementPropertiesViewModel::DetectorTypeOptions()
{
    return EnumLabelOptions::DetectorTypes();
}

const QList<BindableKeyValuePair>& ElementPropertiesViewModel::PositionInRoomOptions()
{
    return EnumLabelOptions::PositionsInRoom();
}

const QList<BindableKeyValuePair>& ElementPropertiesViewModel::WiringTypeOptions()
{
    return EnumLabelOptions::WiringTypes();
}

const QList<BindableKeyValuePair>& ElementPropertiesViewModel::ConnectionTypeOptions()
{
    return EnumLabelOptions::ConnectionTypes();
}

QString ElementPropertiesViewModel::NextChildName(const PlanElement& element)
{
    const int count = element.Children().Count();
    const bool sensor = dynamic_cast<const Sensor*>(&element) != nullptr;
    if (count == 0)
        return sensor ? QStringLiteral("Voralarm") : QStringLiteral("Alarmzustand");
    const QString prefix = sensor ? QStringLiteral("Alarm") : QStringLiteral("Alarmzustand");
    const auto inUse = [&element](const QString& name) {
        return std::any_of(element.Children().begin(), element.Children().end(),
                           [&name](const auto& child) { return child && child->AlarmState() == name; });
    };
    // After a removal the count no longer names a free position: never hand out a name a sibling carries.
    int number = count + 1;
    while (inUse(prefix + u' ' + QString::number(number)))
        ++number;
    return prefix + u' ' + QString::number(number);
}

QCoro::Task<void> ElementPropertiesViewModel::AddPreAlarm()
{
    if (!m_element || m_adding || m_element->Children().Count() >= kMaxChildren)
        co_return;
    auto element = m_element;
    auto alive = m_alive;
    m_adding = true;
    std::exception_ptr failure;
    try {
        co_await element->AddChild(NextChildName(*element), m_s.elements.get(), m_s.create.get());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    m_adding = false;
    if (failure)
        std::rethrow_exception(failure);
    OnPropertyChanged(ShowAddPreAlarmButtonProperty);
    OnPropertyChanged(ShowFirstAbbreviationFieldProperty);
}

QCoro::Task<void> ElementPropertiesViewModel::RemovePreAlarm(std::shared_ptr<PlanElement> child)
{
    if (!child || m_readOnly)
        co_return;
    if (m_s.selection && m_s.selection->SelectedSubElement() == child) {
        m_s.selection->SetSelectedSubElement(nullptr);
        m_s.selection->SetSelectedElement(nullptr);
    }
    auto alive = m_alive;
    co_await m_s.elements->DeleteElement(child);
    if (!*alive)
        co_return;
    OnPropertyChanged(ShowAddPreAlarmButtonProperty);
    OnPropertyChanged(ShowFirstAbbreviationFieldProperty);
}

void ElementPropertiesViewModel::ClearSystemSelection()
{
    if (m_element)
        m_element->setMainSystem(nullptr);
}

void ElementPropertiesViewModel::UpdateSystems()
{
    const auto systems = m_s.tags ? TagRepositoryExtensions::SystemsByName(*m_s.tags) : std::vector<std::shared_ptr<VanrikSystem>>();
    m_allSystems.Clear();
    for (const auto& system : systems)
        m_allSystems.Add(system);
}

void ElementPropertiesViewModel::CalculateNearestNeighbor()
{
    if (!m_element || !m_s.elements) {
        setClosestElementWithLocation(nullptr);
        return;
    }
    setClosestElementWithLocation(m_s.elements->FindElementClosestToThat(
        m_element, [](const std::shared_ptr<PlanElement>& e) { return !isNullOrWhiteSpace(e->LocationInRoom()); }));
}

void ElementPropertiesViewModel::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    setElement(nullptr);
    m_zenChanged.disconnect();
    m_projectChanged.disconnect();
    m_tagsChanged.disconnect();
}

void ElementPropertiesViewModel::onElementOrClosestChanged(const QString& name)
{
    if (name == QLatin1String(PlanElement::LocationInRoomProperty)) {
        OnPropertyChanged(ShowLocationSuggestionProperty);
    } else if (name == QLatin1String(PlanElement::IdentificationCodeProperty)) {
        OnPropertyChanged(HasIdentificationCodeProperty);
        OnPropertyChanged(DisplayableIdentificationCodeProperty);
    } else if (name == QLatin1String(PlanElement::PrimaryImageProperty)) {
        OnPropertyChanged(ShouldShowPlanElementPrimaryImageProperty);
    } else if (name == QLatin1String(Sensor::DetectorTypeProperty)) {
        OnPropertyChanged(BindableElementDetectorTypeProperty);
    } else if (name == QLatin1String(PlanElement::ConnectedByWiringTypProperty)) {
        OnPropertyChanged(BindableElementConnectedByWiringTypProperty);
    } else if (name == QLatin1String(PlanElement::PositionInRoomProperty)) {
        OnPropertyChanged(BindableElementPositionInRoomProperty);
    } else if (name == QLatin1String(PlanElement::KopplerPositionInRoomProperty)) {
        OnPropertyChanged(BindableElementKopplerPositionInRoomProperty);
    } else if (name == QLatin1String(PlanElement::ConnectedByProperty)) {
        OnPropertyChanged(BindableElementConnectByProperty);
    }
}

void ElementPropertiesViewModel::onOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String(ElementProperty)) {
        OnPropertyChanged(IsActorProperty);
        OnPropertyChanged(IsSensorProperty);
        OnPropertyChanged(ShowLocationSuggestionProperty);
        OnPropertyChanged(ShowPreviewTabProperty);
        CalculateNearestNeighbor();
        if (m_element && m_s.attachments)
            fireAndForget(loadPrimaryImage(m_element));
    } else if (name == QLatin1String(ClosestElementWithLocationProperty)) {
        OnPropertyChanged(ShowLocationSuggestionProperty);
    } else if (name == QLatin1String(ReadOnlyProperty)) {
        OnPropertyChanged(ShowAddPreAlarmButtonProperty);
        OnPropertyChanged(Show2SensorShortcutProperty);
        OnPropertyChanged(ShowLocationSuggestionProperty);
    }
}

QCoro::Task<void> ElementPropertiesViewModel::loadPrimaryImage(std::shared_ptr<PlanElement> element)
{
    auto alive = m_alive;
    co_await element->LoadPrimaryImage(m_s.attachments.get());
    if (*alive)
        OnPropertyChanged(ShouldShowPlanElementPrimaryImageProperty);
}

} // namespace vanrik

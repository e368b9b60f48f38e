#include "data/viewmodel/properties/ConnectionVM.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/properties/PlanElementTypeVM.h"

namespace vanrik {

ConnectionVM::ConnectionVM(std::shared_ptr<IProjectInfo> projectInfo) : m_projectInfo(std::move(projectInfo)) {}

ConnectionVM::~ConnectionVM() = default;

void ConnectionVM::SetSelectedElement(std::shared_ptr<PlanElement> value)
{
    m_selectedRelated.disconnect();
    Set(m_selectedElement, std::move(value), SelectedElementProperty);
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(m_selectedElement))
        m_selectedRelated = sensor->RelatedElements().CollectionChanged.connect(
            [this](const auto&) { OnPropertyChanged(ConnectedProperty); });
}

void ConnectionVM::SetConnectWith(std::shared_ptr<PlanElement> value)
{
    m_partnerRelated.disconnect();
    m_partnerColor.disconnect();
    Set(m_connectWith, std::move(value), ConnectWithProperty);
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(m_connectWith)) {
        m_partnerRelated = sensor->RelatedElements().CollectionChanged.connect(
            [this](const auto&) { OnPropertyChanged(ConnectedProperty); });
        m_partnerColor = sensor->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(Sensor::AlarmStateColorProperty))
                OnPropertyChanged(AlarmStateColorProperty);
        });
    }
}

bool ConnectionVM::Connected() const
{
    if (!m_selectedElement || !m_connectWith)
        return false;
    return m_selectedElement->IsConnected({m_connectWith});
}

bool ConnectionVM::writable() const
{
    return !m_projectInfo || (!m_projectInfo->InViewerMode() && !m_projectInfo->FileIsReadOnly());
}

void ConnectionVM::SetConnected(bool value)
{
    if (!m_selectedElement || !m_connectWith)
        return;
    if (!writable()) {
        // The box that asked shows the model's state again.
        OnPropertyChanged(ConnectedProperty);
        return;
    }
    if (auto actuator = std::dynamic_pointer_cast<Actor>(m_selectedElement)) {
        if (value)
            actuator->AddRelatedElement(m_connectWith);
        else
            actuator->RemoveRelatedElement(m_connectWith);
    } else if (auto sensor = std::dynamic_pointer_cast<Sensor>(m_selectedElement)) {
        if (value)
            sensor->AddRelatedElement(m_connectWith);
        else
            sensor->RemoveRelatedElement(m_connectWith);
    }
}

VanrikColor ConnectionVM::AlarmStateColor() const
{
    if (auto sensor = std::dynamic_pointer_cast<Sensor>(m_connectWith))
        return sensor->AlarmStateColor();
    return VanrikColor(0, 0, 0, 255);
}

bool ConnectionVM::ShowColorBubble() const
{
    auto sensor = std::dynamic_pointer_cast<Sensor>(m_connectWith);
    return sensor && (sensor->Parent() || sensor->Children().Count() > 0);
}

void ConnectionVM::PrepareForDispose()
{
    m_selectedRelated.disconnect();
    m_partnerRelated.disconnect();
    m_partnerColor.disconnect();
}

} // namespace vanrik

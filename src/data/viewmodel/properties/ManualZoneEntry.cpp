#include "data/viewmodel/properties/ManualZoneEntry.h"

#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/Zone.h"

#include <algorithm>

namespace vanrik {

ManualZoneEntry::ManualZoneEntry(std::shared_ptr<vanrik::Zone> zone, std::shared_ptr<PlanElement> element,
                                 bool isConnected, bool projectHasMoreThanOneFloor, bool readOnly)
    : m_zone(std::move(zone)), m_element(element), m_isConnected(isConnected),
      m_projectHasMoreThanOneFloor(projectHasMoreThanOneFloor), m_readOnly(readOnly)
{
    if (element)
        m_elementChanged = element->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(PlanElement::ZonesManualOverrideProperty))
                OnPropertyChanged(ShouldBeEnabledProperty);
            else if (name == QLatin1String(PlanElement::PrintLocationProperty))
                OnPropertyChanged(ZoneIsOnFloorProperty);
        });
}

ManualZoneEntry::~ManualZoneEntry() = default;

void ManualZoneEntry::setIsConnected(bool value)
{
    if (auto element = m_element.lock()) {
        auto& zones = element->Zones();
        if (value && !zones.Contains(m_zone))
            zones.Add(m_zone);
        else if (!value && zones.Contains(m_zone))
            zones.Remove(m_zone);
    }
    Set(m_isConnected, value, IsConnectedProperty);
}

void ManualZoneEntry::IsConnectedMayHaveChanged()
{
    const auto element = m_element.lock();
    const bool connected = element && element->Zones().Contains(m_zone);
    Set(m_isConnected, connected, IsConnectedProperty);
}

bool ManualZoneEntry::ShouldBeEnabled() const
{
    const auto element = m_element.lock();
    return element && element->ZonesManualOverride() && !m_readOnly;
}

NText ManualZoneEntry::ZoneIsOnFloor() const
{
    auto floors = m_zone->GetFloors();
    if (floors.isEmpty())
        return std::nullopt;
    std::stable_sort(floors.begin(), floors.end(),
                     [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
    QStringList names;
    for (const auto& floor : floors)
        names << floor->ShortName();
    return names.join(QStringLiteral(", "));
}

} // namespace vanrik

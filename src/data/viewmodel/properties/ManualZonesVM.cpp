#include "data/viewmodel/properties/ManualZonesVM.h"

#include "data/model/CommonStringFormatters.h"
#include "data/model/PlanElement.h"
#include "data/model/Zone.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"

#include <algorithm>

namespace vanrik {

ManualZonesVM::ManualZonesVM(std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IProjectInfo> projectInfo)
    : m_zones(std::move(zones)), m_projectInfo(std::move(projectInfo))
{
    if (m_zones)
        m_zoneAddedOrRemoved = m_zones->ZoneAddedOrRemoved.connect([this](const auto&) { UpdateZones(); });
}

ManualZonesVM::~ManualZonesVM() = default;

void ManualZonesVM::setTargetElement(std::shared_ptr<PlanElement> value)
{
    m_targetChanged.disconnect();
    m_targetZonesChanged.disconnect();
    m_target = std::move(value);
    OnPropertyChanged(TargetElementProperty);
    if (!m_target)
        return;
    m_targetChanged = m_target->PropertyChanged.connect([this](const QString& name) {
        if (name == QLatin1String(PlanElement::PositionsProperty) || name == QLatin1String("Zones"))
            UpdateZones();
    });
    m_targetZonesChanged = m_target->ZonesChanged.connect([this](const auto&) {
        for (const auto& entry : m_entries)
            entry->IsConnectedMayHaveChanged();
    });
    UpdateZones();
}

void ManualZonesVM::UpdateZones()
{
    if (!m_target)
        return;
    m_entries.Clear();
    const QList<std::shared_ptr<Zone>> list = m_zones ? m_zones->GetList(nullptr) : QList<std::shared_ptr<Zone>>();
    bool moreThanOneFloor = false;
    if (list.size() >= 2) {
        const auto first = list.front()->GetFloors();
        moreThanOneFloor = std::any_of(list.begin() + 1, list.end(),
                                       [&first](const auto& zone) { return zone->GetFloors() != first; });
    }
    struct Keyed
    {
        QString key;
        std::shared_ptr<Zone> zone;
    };
    std::vector<Keyed> ordered;
    ordered.reserve(std::size_t(list.size()));
    for (const auto& zone : list)
        ordered.push_back({CommonStringFormatters::ToOrderable(zone->Name()), zone});
    std::stable_sort(ordered.begin(), ordered.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    const bool readOnly = m_projectInfo && m_projectInfo->InViewerMode();
    for (const auto& [key, zone] : ordered)
        m_entries.Add(std::make_shared<ManualZoneEntry>(zone, m_target, m_target->Zones().Contains(zone),
                                                        moreThanOneFloor, readOnly));
}

void ManualZonesVM::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_targetChanged.disconnect();
    m_targetZonesChanged.disconnect();
    m_zoneAddedOrRemoved.disconnect();
}

} // namespace vanrik

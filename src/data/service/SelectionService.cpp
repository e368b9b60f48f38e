#include "data/service/SelectionService.h"

#include "data/model/Actor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"

namespace vanrik {

SelectionService::SelectionService()
{
    // The kind flags follow the selection; the plan-flag flag is not announced here.
    m_ownHandler = PropertyChanged.connect([this](const QString& name) {
        if (name != QLatin1String(SelectedElementProperty))
            return;
        OnPropertyChanged(IsZoneSelectedProperty);
        OnPropertyChanged(IsSensorSelectedProperty);
        OnPropertyChanged(IsActorSelectedProperty);
        OnPropertyChanged(IsPlanElementSelectedProperty);
        OnPropertyChanged(IsSystemSelectedProperty);
    });
}

void SelectionService::SetSelectedElement(std::shared_ptr<ISelectable> value)
{
    if (value == m_selected)
        return;
    std::shared_ptr<ISelectable> old = std::move(m_selected);
    m_selected = std::move(value);
    SelectionChanged.emit(m_selected, old);
    if (m_subElement) {
        const auto parent = m_subElement->Parent();
        if (!parent || std::static_pointer_cast<ISelectable>(parent) != m_selected)
            SetSelectedSubElement(nullptr);
    }
    OnPropertyChanged(SelectedElementProperty);
    OnPropertyChanged(SelectedPlanElementProperty);
    OnPropertyChanged(SelectedZoneProperty);
    OnPropertyChanged(SelectedSystemProperty);
    OnPropertyChanged(SelectedPlanFlagProperty);
}

void SelectionService::SetSelectedSubElement(std::shared_ptr<PlanElement> value)
{
    Set(m_subElement, std::move(value), SelectedSubElementProperty);
}

std::shared_ptr<PlanElement> SelectionService::SelectedPlanElement() const
{
    return std::dynamic_pointer_cast<PlanElement>(m_selected);
}

std::shared_ptr<Zone> SelectionService::SelectedZone() const { return std::dynamic_pointer_cast<Zone>(m_selected); }

std::shared_ptr<VanrikSystem> SelectionService::SelectedSystem() const
{
    return std::dynamic_pointer_cast<VanrikSystem>(m_selected);
}

std::shared_ptr<PlanFlag> SelectionService::SelectedPlanFlag() const
{
    return std::dynamic_pointer_cast<PlanFlag>(m_selected);
}

bool SelectionService::IsZoneSelected() const { return SelectedZone() != nullptr; }
bool SelectionService::IsSensorSelected() const { return dynamic_cast<const Sensor*>(m_selected.get()) != nullptr; }
bool SelectionService::IsActorSelected() const { return dynamic_cast<const Actor*>(m_selected.get()) != nullptr; }
bool SelectionService::IsPlanElementSelected() const { return IsSensorSelected() || IsActorSelected(); }
bool SelectionService::IsSystemSelected() const { return SelectedSystem() != nullptr; }
bool SelectionService::IsPlanFlagSelected() const { return SelectedPlanFlag() != nullptr; }

} // namespace vanrik

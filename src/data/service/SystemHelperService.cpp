#include "data/service/SystemHelperService.h"

#include "data/model/PlanElement.h"
#include "data/model/VanrikSystem.h"
#include "data/service/IVanrikSelectionService.h"
#include "utility/Errors.h"

namespace vanrik {

SystemHelperService::SystemHelperService(std::shared_ptr<IVanrikSelectionService> selection)
    : m_selection(std::move(selection))
{
    if (!m_selection)
        throw ArgumentNullError(QStringLiteral("selectionService"));
}

bool SystemHelperService::NeedsToAddToSystemOrRemove(const PlanElement* element) const
{
    const auto own = element ? element->MainSystem() : nullptr;
    const auto selected = m_selection->SelectedSystem();
    if (!own && !selected)
        return true;
    return own != selected;
}

QString SystemHelperService::AddToSystemCommandIcon(const PlanElement* element) const
{
    return NeedsToAddToSystemOrRemove(element) ? QStringLiteral("AddSystems") : QStringLiteral("RemoveSystems");
}

void SystemHelperService::ToggleAddToSystem(PlanElement* element)
{
    const auto selected = m_selection->SelectedSystem();
    if (!selected || !element)
        return;
    element->setMainSystem(element->MainSystem() == selected ? nullptr : selected);
}

} // namespace vanrik

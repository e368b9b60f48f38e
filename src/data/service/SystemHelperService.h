#pragma once

#include <QString>
#include <memory>

namespace vanrik {

class IVanrikSelectionService;
class PlanElement;

// The add-to-system / remove-from-system toggle of an element while a system is selected.
class SystemHelperService
{
public:
    explicit SystemHelperService(std::shared_ptr<IVanrikSelectionService> selection);

    // True unless the element's main system is the selected system.
    bool NeedsToAddToSystemOrRemove(const PlanElement* element) const;
    QString AddToSystemCommandIcon(const PlanElement* element) const;
    void ToggleAddToSystem(PlanElement* element);

private:
    std::shared_ptr<IVanrikSelectionService> m_selection;
};

} // namespace vanrik

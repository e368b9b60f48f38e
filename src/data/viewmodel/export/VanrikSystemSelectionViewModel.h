#pragma once

#include "utility/ViewModelBase.h"

#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class VanrikSystem;

// One system (or sub-system) in the export's filter tree: ticking it ticks its usable sub-systems, unticking it
// unticks all of them.
class VanrikSystemSelectionViewModel : public ViewModelBase
{
public:
    static constexpr const char* SelectedProperty = "Selected";
    static constexpr const char* EnabledProperty = "Enabled";

    using Ptr = std::shared_ptr<VanrikSystemSelectionViewModel>;

    // Built with its tick, so a rebuilt tree carries the ticks over without cascading.
    VanrikSystemSelectionViewModel(std::shared_ptr<VanrikSystem> system, bool selected, bool enabled,
                                   int directActuatorCount, std::vector<Ptr> subSystems = {});

    const std::shared_ptr<VanrikSystem>& System() const noexcept { return m_system; }

    bool Selected() const noexcept { return m_selected; }
    void setSelected(bool value);

    // The system is used: it or one of its sub-systems holds an actuator.
    bool Enabled() const noexcept { return m_enabled; }
    void setEnabled(bool value) { Set(m_enabled, value, EnabledProperty); }

    const std::vector<Ptr>& SubSystems() const noexcept { return m_subSystems; }

    int DirectActuatorCount() const noexcept { return m_directActuatorCount; }
    int NestedActuatorCount() const;
    QString ContentSummary() const;

private:
    std::shared_ptr<VanrikSystem> m_system;
    bool m_selected = false;
    bool m_enabled = false;
    int m_directActuatorCount = 0;
    std::vector<Ptr> m_subSystems;
};

} // namespace vanrik

#pragma once

#include "data/viewmodel/export/VanrikSystemSelectionViewModel.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class ActorCategory;

// One actuator category in the export's filter tree, with its top-level systems below it.
class ActorCategorySelectionViewModel : public ViewModelBase
{
public:
    static constexpr const char* SelectedProperty = "Selected";
    static constexpr const char* EnabledProperty = "Enabled";
    static constexpr const char* IsSystemsSelectionVisibleProperty = "IsSystemsSelectionVisible";
    static constexpr const char* IsSystemSelectionEnabledProperty = "IsSystemSelectionEnabled";

    using Ptr = std::shared_ptr<ActorCategorySelectionViewModel>;
    using SystemPtr = VanrikSystemSelectionViewModel::Ptr;

    // Built with its tick before its systems are attached, so a rebuilt tree carries the ticks over without
    // cascading.
    ActorCategorySelectionViewModel(std::shared_ptr<vanrik::ActorCategory> category, bool selected,
                                    bool isSystemsSelectionVisible, int directActuatorCount,
                                    std::vector<SystemPtr> systems);

    const std::shared_ptr<vanrik::ActorCategory>& ActorCategory() const noexcept { return m_category; }

    bool Selected() const noexcept { return m_selected; }
    void setSelected(bool value);

    bool Enabled() const noexcept { return m_enabled; }
    // Announces IsSystemSelectionEnabled whether or not the value changed.
    void setEnabled(bool value);

    bool IsSystemsSelectionVisible() const noexcept { return m_isSystemsSelectionVisible; }
    void setIsSystemsSelectionVisible(bool value)
    {
        Set(m_isSystemsSelectionVisible, value, IsSystemsSelectionVisibleProperty);
    }

    bool IsSystemSelectionEnabled() const noexcept { return m_enabled && m_selected; }

    const std::vector<SystemPtr>& Systems() const noexcept { return m_systems; }

    // Actuators of the category that belong to no system.
    int DirectActuatorCount() const noexcept { return m_directActuatorCount; }
    int NestedActuatorCount() const;
    QString ContentSummary() const;

private:
    std::shared_ptr<vanrik::ActorCategory> m_category;
    bool m_selected = false;
    bool m_enabled = false;
    bool m_isSystemsSelectionVisible = false;
    int m_directActuatorCount = 0;
    std::vector<SystemPtr> m_systems;
};

} // namespace vanrik

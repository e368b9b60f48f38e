#include "data/viewmodel/export/VanrikSystemSelectionViewModel.h"

#include "data/model/VanrikSystem.h"
#include "data/strings/Resources.h"

#include <QLocale>

namespace vanrik {

VanrikSystemSelectionViewModel::VanrikSystemSelectionViewModel(std::shared_ptr<VanrikSystem> system, bool selected,
                                                               bool enabled, int directActuatorCount,
                                                               std::vector<Ptr> subSystems)
    : m_system(std::move(system)), m_selected(selected), m_enabled(enabled),
      m_directActuatorCount(directActuatorCount), m_subSystems(std::move(subSystems))
{
}

void VanrikSystemSelectionViewModel::setSelected(bool value)
{
    if (m_selected == value)
        return;
    m_selected = value;
    OnPropertyChanged(SelectedProperty);
    for (const Ptr& sub : m_subSystems) {
        // Unused sub-systems are never ticked by the cascade, but always unticked.
        if (!value || sub->Enabled())
            sub->setSelected(value);
    }
}

int VanrikSystemSelectionViewModel::NestedActuatorCount() const
{
    int count = 0;
    for (const Ptr& sub : m_subSystems)
        count += sub->DirectActuatorCount();
    return count;
}

QString VanrikSystemSelectionViewModel::ContentSummary() const
{
    const QLocale locale;
    return Resources::Text(u"Export_SystemSelection_ContentSummary")
        .replace(QStringLiteral("{0}"), locale.toString(m_directActuatorCount))
        .replace(QStringLiteral("{1}"), locale.toString(NestedActuatorCount()));
}

} // namespace vanrik

#include "data/viewmodel/export/ActorCategorySelectionViewModel.h"

#include "data/model/ActorCategory.h"
#include "data/strings/Resources.h"

#include <QLocale>

namespace vanrik {

ActorCategorySelectionViewModel::ActorCategorySelectionViewModel(std::shared_ptr<vanrik::ActorCategory> category,
                                                                 bool selected, bool isSystemsSelectionVisible,
                                                                 int directActuatorCount,
                                                                 std::vector<SystemPtr> systems)
    : m_category(std::move(category)), m_selected(selected), m_isSystemsSelectionVisible(isSystemsSelectionVisible),
      m_directActuatorCount(directActuatorCount), m_systems(std::move(systems))
{
}

void ActorCategorySelectionViewModel::setSelected(bool value)
{
    if (m_selected == value)
        return;
    m_selected = value;
    OnPropertyChanged(SelectedProperty);
    OnPropertyChanged(IsSystemSelectionEnabledProperty);
    for (const SystemPtr& system : m_systems) {
        if (value) {
            if (!system->Enabled())
                continue;
            system->setSelected(true);
            // A system that was ticked already does not cascade by itself.
            for (const SystemPtr& sub : system->SubSystems())
                if (sub->Enabled())
                    sub->setSelected(true);
        } else {
            system->setSelected(false);
            // Also the sub-systems of a system that was unticked already.
            for (const SystemPtr& sub : system->SubSystems())
                sub->setSelected(false);
        }
    }
}

void ActorCategorySelectionViewModel::setEnabled(bool value)
{
    Set(m_enabled, value, EnabledProperty);
    OnPropertyChanged(IsSystemSelectionEnabledProperty);
}

int ActorCategorySelectionViewModel::NestedActuatorCount() const
{
    int count = 0;
    for (const SystemPtr& system : m_systems)
        count += system->DirectActuatorCount() + system->NestedActuatorCount();
    return count;
}

QString ActorCategorySelectionViewModel::ContentSummary() const
{
    const QLocale locale;
    return Resources::Text(u"Export_CategorySelection_ContentSummary")
        .replace(QStringLiteral("{0}"), locale.toString(m_directActuatorCount))
        .replace(QStringLiteral("{1}"), locale.toString(NestedActuatorCount()));
}

} // namespace vanrik

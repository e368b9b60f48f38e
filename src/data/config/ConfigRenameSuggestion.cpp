#include "data/config/ConfigRenameSuggestion.h"

namespace vanrik {

const std::shared_ptr<ManualRelayCommand>& ConfigRenameSuggestion::ApplyCommand()
{
    return ManualRelayCommand::CreateRelayCommand(m_applyCommand, [this](const QVariant&) { Apply(); }, true);
}

void ConfigRenameSuggestion::Apply()
{
    m_category->setName(m_newName);
    setAppliedSuccessfully(true);
}

} // namespace vanrik

#pragma once

#include "data/model/ActorCategory.h"
#include "utility/ManualRelayCommand.h"
#include "utility/ViewModelBase.h"

#include <QString>
#include <memory>

namespace vanrik {

// Gives an actuator category the name the current catalogue uses for it.
class ConfigRenameSuggestion : public ViewModelBase
{
public:
    static constexpr const char* AppliedSuccessfullyProperty = "AppliedSuccessfully";

    ConfigRenameSuggestion(std::shared_ptr<ActorCategory> category, QString newName)
        : m_category(std::move(category)), m_newName(std::move(newName)) {}

    const std::shared_ptr<ActorCategory>& Category() const noexcept { return m_category; }
    const QString& NewName() const noexcept { return m_newName; }

    bool AppliedSuccessfully() const noexcept { return m_appliedSuccessfully; }
    void setAppliedSuccessfully(bool value) { Set(m_appliedSuccessfully, value, AppliedSuccessfullyProperty); }

    const std::shared_ptr<ManualRelayCommand>& ApplyCommand();

    // The repository writes the new name through when the category announces it.
    void Apply();

private:
    std::shared_ptr<ActorCategory> m_category;
    QString m_newName;
    bool m_appliedSuccessfully = false;
    std::shared_ptr<ManualRelayCommand> m_applyCommand;
};

} // namespace vanrik

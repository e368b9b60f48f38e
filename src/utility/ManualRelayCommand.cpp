#include "utility/ManualRelayCommand.h"

namespace vanrik {

ManualRelayCommand::ManualRelayCommand(ExecuteAction execute, CanExecutePredicate canExecute)
    : m_execute(std::move(execute)), m_canExecute(std::move(canExecute))
{
}

ManualRelayCommand::ManualRelayCommand(ExecuteAction execute, EnabledQuery enabledQuery)
    : m_execute(std::move(execute)), m_enabledQuery(std::move(enabledQuery))
{
    if (m_enabledQuery)
        m_isEnabled = m_enabledQuery();
}

const std::shared_ptr<ManualRelayCommand>& ManualRelayCommand::CreateRelayCommand(
    std::shared_ptr<ManualRelayCommand>& field, ExecuteAction execute, bool isEnabled)
{
    if (!field)
        field = std::make_shared<ManualRelayCommand>(std::move(execute), isEnabled);
    return field;
}

void ManualRelayCommand::setIsEnabled(bool value)
{
    if (m_isEnabled == value)
        return;
    m_isEnabled = value;
    CanExecuteChanged.emit();
}

bool ManualRelayCommand::CanExecute(const QVariant& parameter) const
{
    if (m_canExecute)
        return m_canExecute(parameter);
    return m_isEnabled;
}

void ManualRelayCommand::Execute(const QVariant& parameter)
{
    if (m_execute)
        m_execute(parameter);
}

void ManualRelayCommand::RefreshEnabledStatus()
{
    if (m_enabledQuery)
        setIsEnabled(m_enabledQuery());
    if (m_canExecute)
        CanExecuteChanged.emit();
}

} // namespace vanrik

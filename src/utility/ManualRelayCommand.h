#pragma once

#include "utility/Signal.h"

#include <QVariant>
#include <concepts>
#include <functional>
#include <memory>

namespace vanrik {

// The command object of view models: an execute action plus an enabled state that is set by hand,
// read from an enabled-state query on RefreshEnabledStatus, or given by a can-execute predicate of
// the command parameter.
class ManualRelayCommand
{
public:
    using ExecuteAction = std::function<void(const QVariant& parameter)>;
    using CanExecutePredicate = std::function<bool(const QVariant& parameter)>;
    using EnabledQuery = std::function<bool()>;

    // Enabled by hand; the flag goes through IsEnabled. Constrained so a lambda never binds here.
    template <std::same_as<bool> B>
    ManualRelayCommand(ExecuteAction execute, B isEnabled) : m_execute(std::move(execute))
    {
        setIsEnabled(isEnabled);
    }
    ManualRelayCommand(ExecuteAction execute, CanExecutePredicate canExecute);
    // The query's answer at construction becomes IsEnabled without announcing it.
    ManualRelayCommand(ExecuteAction execute, EnabledQuery enabledQuery);

    ManualRelayCommand(const ManualRelayCommand&) = delete;
    ManualRelayCommand& operator=(const ManualRelayCommand&) = delete;

    // Lazy creation for command properties: creates the command only while the field is empty.
    static const std::shared_ptr<ManualRelayCommand>& CreateRelayCommand(std::shared_ptr<ManualRelayCommand>& field,
                                                                         ExecuteAction execute, bool isEnabled);

    Signal<> CanExecuteChanged;

    bool IsEnabled() const noexcept { return m_isEnabled; }
    void setIsEnabled(bool value);

    bool CanExecute(const QVariant& parameter = QVariant()) const;
    // Does not consult CanExecute; callers that invoke commands directly check it themselves.
    void Execute(const QVariant& parameter = QVariant());
    void RefreshEnabledStatus();

private:
    ExecuteAction m_execute;
    CanExecutePredicate m_canExecute;
    EnabledQuery m_enabledQuery;
    bool m_isEnabled = false;
};

} // namespace vanrik

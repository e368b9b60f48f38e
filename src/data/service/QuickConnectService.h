#pragma once

#include <QCoroTask>

#include <memory>

class QObject;

namespace vanrik {

class IAlarmStateChooser;
class IProjectInfo;
class IVanrikSelectionService;
class PlanElement;

// Connects the selected element with another one in one step: a sensor with an actuator, either way round,
// asking for the alarm state on each side that has child alarm states.
class QuickConnectService
{
public:
    QuickConnectService(std::shared_ptr<IVanrikSelectionService> selection, std::shared_ptr<IProjectInfo> projectInfo,
                        std::shared_ptr<IAlarmStateChooser> alarmStates);

    bool CanQuickConnect(const std::shared_ptr<PlanElement>& target) const;
    // Toggles the connection; InvalidOperationError "Should have been deactivated." for any other pairing.
    QCoro::Task<void> QuickConnect(std::shared_ptr<PlanElement> target, QObject* anchor);

private:
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IAlarmStateChooser> m_alarmStates;
};

} // namespace vanrik

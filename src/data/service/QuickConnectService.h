#pragma once

#include <QCoroTask>

#include <memory>

class QObject;

namespace vanrik {

class IAlarmStateChooser;
class IElementRepository;
class IProjectInfo;
class IVanrikSelectionService;
class PlanElement;

// Connects the selected element with another one in one step: a sensor with an actuator, either way round,
// asking for the alarm state on each side that has child alarm states.
class QuickConnectService
{
public:
    // With the element repository, a pairing whose element left the project while the user chose is dropped.
    QuickConnectService(std::shared_ptr<IVanrikSelectionService> selection, std::shared_ptr<IProjectInfo> projectInfo,
                        std::shared_ptr<IAlarmStateChooser> alarmStates,
                        std::shared_ptr<IElementRepository> elements = nullptr);

    bool CanQuickConnect(const std::shared_ptr<PlanElement>& target) const;
    // Toggles the connection; InvalidOperationError "Should have been deactivated." for any other pairing. After each
    // choice it goes on only while both elements are still in the project and the project is still writable.
    QCoro::Task<void> QuickConnect(std::shared_ptr<PlanElement> target, QObject* anchor);

private:
    bool stillValid(const std::shared_ptr<PlanElement>& a, const std::shared_ptr<PlanElement>& b) const;

    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<IAlarmStateChooser> m_alarmStates;
    std::shared_ptr<IElementRepository> m_elements;
};

} // namespace vanrik

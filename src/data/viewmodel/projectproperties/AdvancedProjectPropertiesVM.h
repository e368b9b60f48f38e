#pragma once

#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <functional>
#include <memory>

namespace vanrik {

class Actor;
class IDelay;
class IElementRepository;
class IVanrikSelectionService;
class Sensor;
class VisualModel;

// Deletes or resets every connection of the project at once. Each operation is enabled only after a backup
// made in its own section, and keeps the selection and the drawer as they were.
class AdvancedProjectPropertiesVM : public ViewModelBase
{
public:
    static constexpr const char* DeleteAllConnectionsReadyToExecuteProperty = "DeleteAllConnectionsReadyToExecute";
    static constexpr const char* ResetAllConnectionsReadyToExecuteProperty = "ResetAllConnectionsReadyToExecute";
    static constexpr const char* IsDeletingAllConnectionsProperty = "IsDeletingAllConnections";
    static constexpr const char* IsResettingAllConnectionsProperty = "IsResettingAllConnections";
    static constexpr const char* CanDeleteAllConnectionsProperty = "CanDeleteAllConnections";
    static constexpr const char* CanResetAllConnectionsProperty = "CanResetAllConnections";

    struct SampleConnection
    {
        bool Found = false;
        std::shared_ptr<Sensor> SensorElement;
        std::shared_ptr<Actor> Actuator;
    };
    // A uniformly chosen index below the bound.
    using RandomIndex = std::function<int(int bound)>;

    AdvancedProjectPropertiesVM(std::shared_ptr<IElementRepository> elements,
                                std::shared_ptr<IVanrikSelectionService> selection, std::shared_ptr<VisualModel> visual,
                                std::shared_ptr<IDelay> delay, RandomIndex random = {});

    bool DeleteAllConnectionsReadyToExecute() const { return m_deleteReady; }
    void SetDeleteAllConnectionsReadyToExecute(bool value);
    bool ResetAllConnectionsReadyToExecute() const { return m_resetReady; }
    void SetResetAllConnectionsReadyToExecute(bool value);
    bool IsDeletingAllConnections() const { return m_deleting; }
    bool IsResettingAllConnections() const { return m_resetting; }
    bool CanDeleteAllConnections() const { return m_deleteReady && !m_deleting && !m_resetting; }
    bool CanResetAllConnections() const { return m_resetReady && !m_deleting && !m_resetting; }

    SampleConnection GetSampleConnection() const;
    QCoro::Task<void> DeleteAllConnections();
    QCoro::Task<void> ResetAllConnectionsToDefault();

private:
    void setRunning(bool& flag, bool value, const char* property);
    QCoro::Task<void> run(bool& flag, const char* property, bool reset);

    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<VisualModel> m_visual;
    std::shared_ptr<IDelay> m_delay;
    RandomIndex m_random;
    bool m_deleteReady = false;
    bool m_resetReady = false;
    bool m_deleting = false;
    bool m_resetting = false;
};

} // namespace vanrik

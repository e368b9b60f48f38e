#include "data/viewmodel/projectproperties/AdvancedProjectPropertiesVM.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/IDelay.h"

#include <random>

namespace vanrik {

AdvancedProjectPropertiesVM::AdvancedProjectPropertiesVM(std::shared_ptr<IElementRepository> elements,
                                                         std::shared_ptr<IVanrikSelectionService> selection,
                                                         std::shared_ptr<VisualModel> visual,
                                                         std::shared_ptr<IDelay> delay, RandomIndex random)
    : m_elements(std::move(elements)), m_selection(std::move(selection)), m_visual(std::move(visual)),
      m_delay(std::move(delay)), m_random(std::move(random))
{
    if (!m_random)
        m_random = [](int bound) {
            std::mt19937 generator{std::random_device{}()};
            return std::uniform_int_distribution<int>(0, bound - 1)(generator);
        };
}

void AdvancedProjectPropertiesVM::SetDeleteAllConnectionsReadyToExecute(bool value)
{
    if (m_deleteReady == value)
        return;
    m_deleteReady = value;
    OnPropertyChanged(DeleteAllConnectionsReadyToExecuteProperty);
    OnPropertyChanged(CanDeleteAllConnectionsProperty);
}

void AdvancedProjectPropertiesVM::SetResetAllConnectionsReadyToExecute(bool value)
{
    if (m_resetReady == value)
        return;
    m_resetReady = value;
    OnPropertyChanged(ResetAllConnectionsReadyToExecuteProperty);
    OnPropertyChanged(CanResetAllConnectionsProperty);
}

void AdvancedProjectPropertiesVM::setRunning(bool& flag, bool value, const char* property)
{
    flag = value;
    OnPropertyChanged(QLatin1String(property));
    OnPropertyChanged(CanDeleteAllConnectionsProperty);
    OnPropertyChanged(CanResetAllConnectionsProperty);
}

AdvancedProjectPropertiesVM::SampleConnection AdvancedProjectPropertiesVM::GetSampleConnection() const
{
    std::vector<std::shared_ptr<Sensor>> connected;
    for (const auto& sensor : m_elements->GetSensorsAndChildSensors())
        if (sensor->RelatedElements().Count() > 0)
            connected.push_back(sensor);
    if (connected.empty())
        return {};
    const auto& sensor = connected[std::size_t(m_random(int(connected.size())))];
    const auto targets = sensor->RelatedElements().toVector();
    if (targets.empty())
        return {};
    const auto& target = targets[std::size_t(m_random(int(targets.size())))];
    if (!target)
        return {};
    return {true, sensor, target};
}

QCoro::Task<void> AdvancedProjectPropertiesVM::DeleteAllConnections()
{
    auto work = run(m_deleting, IsDeletingAllConnectionsProperty, false);
    co_await std::move(work);
}

QCoro::Task<void> AdvancedProjectPropertiesVM::ResetAllConnectionsToDefault()
{
    auto work = run(m_resetting, IsResettingAllConnectionsProperty, true);
    co_await std::move(work);
}

QCoro::Task<void> AdvancedProjectPropertiesVM::run(bool& flag, const char* property, bool reset)
{
    setRunning(flag, true, property);
    const auto selected = m_selection ? m_selection->SelectedElement() : nullptr;
    const auto selectedSub = m_selection ? m_selection->SelectedSubElement() : nullptr;
    const bool drawer = m_visual && m_visual->ShowDrawer();
    std::exception_ptr failure;
    try {
        if (m_visual)
            m_visual->SetShowDrawer(false);
        if (m_selection)
            m_selection->SetSelectedElement(nullptr);
        if (m_delay) {
            auto pause = m_delay->delay(std::chrono::milliseconds(100));
            co_await std::move(pause);
        }
        // One unit for every sensor: a failure leaves the file and the model with all the old connections.
        auto replace = m_elements->ReplaceAllConnections(m_elements->GetSensorsAndChildSensors(), reset);
        co_await std::move(replace);
    } catch (...) {
        failure = std::current_exception();
    }
    // Also after a failure: the planner finds the plan as it was.
    if (m_selection) {
        m_selection->SetSelectedElement(selected);
        m_selection->SetSelectedSubElement(selectedSub);
    }
    if (m_visual)
        m_visual->SetShowDrawer(drawer);
    setRunning(flag, false, property);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vanrik

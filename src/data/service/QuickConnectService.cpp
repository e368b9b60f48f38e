#include "data/service/QuickConnectService.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

// The pair in the order sensor, actuator; none unless it is one of each.
std::pair<std::shared_ptr<Sensor>, std::shared_ptr<Actor>> pairOf(const std::shared_ptr<PlanElement>& a,
                                                                  const std::shared_ptr<PlanElement>& b)
{
    if (auto s = std::dynamic_pointer_cast<Sensor>(a))
        if (auto x = std::dynamic_pointer_cast<Actor>(b))
            return {s, x};
    if (auto s = std::dynamic_pointer_cast<Sensor>(b))
        if (auto x = std::dynamic_pointer_cast<Actor>(a))
            return {s, x};
    return {};
}

} // namespace

QuickConnectService::QuickConnectService(std::shared_ptr<IVanrikSelectionService> selection,
                                         std::shared_ptr<IProjectInfo> projectInfo,
                                         std::shared_ptr<IAlarmStateChooser> alarmStates,
                                         std::shared_ptr<IElementRepository> elements)
    : m_selection(std::move(selection)), m_projectInfo(std::move(projectInfo)), m_alarmStates(std::move(alarmStates)),
      m_elements(std::move(elements))
{
}

bool QuickConnectService::stillValid(const std::shared_ptr<PlanElement>& a, const std::shared_ptr<PlanElement>& b) const
{
    if (m_projectInfo && m_projectInfo->InViewerMode())
        return false;
    return !m_elements || (m_elements->Contains(a.get()) && m_elements->Contains(b.get()));
}

bool QuickConnectService::CanQuickConnect(const std::shared_ptr<PlanElement>& target) const
{
    if (m_projectInfo && m_projectInfo->InViewerMode())
        return false;
    return m_selection && pairOf(m_selection->SelectedPlanElement(), target).first != nullptr;
}

QCoro::Task<void> QuickConnectService::QuickConnect(std::shared_ptr<PlanElement> target, QObject* anchor)
{
    if (m_projectInfo && m_projectInfo->InViewerMode())
        co_return;
    auto [sensor, actuator] = pairOf(m_selection ? m_selection->SelectedPlanElement() : nullptr, target);
    if (!sensor)
        throw InvalidOperationError(QStringLiteral("Should have been deactivated."));
    std::shared_ptr<PlanElement> sensorState = sensor;
    std::shared_ptr<PlanElement> actuatorState = actuator;
    if (!sensor->Children().items().empty()) {
        auto choosing = m_alarmStates->ChooseAlarmState(sensor, anchor, actuator, IAlarmStateChooser::AnswerKind::Sensor);
        sensorState = co_await choosing;
        if (!sensorState || !stillValid(sensorState, actuator))
            co_return;
    }
    if (!actuator->Children().items().empty()) {
        auto choosing =
            m_alarmStates->ChooseAlarmState(actuator, anchor, sensorState, IAlarmStateChooser::AnswerKind::Actuator);
        actuatorState = co_await choosing;
        if (!actuatorState || !stillValid(sensorState, actuatorState))
            co_return;
    }
    auto s = std::dynamic_pointer_cast<Sensor>(sensorState);
    auto a = std::dynamic_pointer_cast<Actor>(actuatorState);
    if (s && a)
        s->ToggleRelatedElement(a);
}

} // namespace vanrik

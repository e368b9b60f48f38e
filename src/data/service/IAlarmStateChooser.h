#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace vanrik {

class PlanElement;

// Which alarm state of an element a connection means: the element itself, or one of its child alarm states.
class IAlarmStateChooser
{
public:
    // What the caller accepts: any alarm state, or (from the connection's other side) only sensors or actuators.
    enum class AnswerKind { PlanElement, Sensor, Actuator };

    virtual ~IAlarmStateChooser() = default;
    // Answers at once with the element when it has no child alarm states. Otherwise asks next to the anchor (a
    // widget or a graphics object of the plan) or, without one, in a message box. None means cancelled. The
    // partner, when given, is the element on the other side: the alarm states already wired to it are marked.
    virtual QCoro::Task<std::shared_ptr<PlanElement>> ChooseAlarmState(std::shared_ptr<PlanElement> element,
                                                                       QObject* anchor = nullptr,
                                                                       std::shared_ptr<PlanElement> partner = nullptr,
                                                                       AnswerKind kind = AnswerKind::PlanElement) = 0;
};

} // namespace vanrik

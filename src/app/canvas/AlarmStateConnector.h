#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>

namespace vanrik {

class IAlarmStateChooser;
class IVanrikSelectionService;
class PlanElement;

// A click on an element while connecting: the planner picks the alarm state of the clicked element, and the
// connection between it and the selected element (or its selected sub-element) is switched.
class AlarmStateConnector
{
public:
    static QCoro::Task<void> Toggle(std::shared_ptr<IAlarmStateChooser> chooser,
                                    std::shared_ptr<IVanrikSelectionService> selection, QPointer<QObject> anchor,
                                    std::shared_ptr<PlanElement> element);
};

} // namespace vanrik

#include "app/canvas/AlarmStateConnector.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/service/IAlarmStateChooser.h"
#include "data/service/IVanrikSelectionService.h"

namespace vanrik {

QCoro::Task<void> AlarmStateConnector::Toggle(std::shared_ptr<IAlarmStateChooser> chooser,
                                              std::shared_ptr<IVanrikSelectionService> selection,
                                              QPointer<QObject> anchor, std::shared_ptr<PlanElement> element)
{
    if (!chooser || !selection)
        co_return;
    auto selected = selection->SelectedPlanElement();
    auto sub = selection->SelectedSubElement();
    auto counterpart = sub ? sub : selected;
    if (std::dynamic_pointer_cast<Actor>(element)) {
        auto choosing =
            chooser->ChooseAlarmState(element, anchor.data(), counterpart, IAlarmStateChooser::AnswerKind::Actuator);
        auto chosen = std::dynamic_pointer_cast<Actor>(co_await choosing);
        auto sensor = std::dynamic_pointer_cast<Sensor>(sub);
        if (!sensor)
            sensor = std::dynamic_pointer_cast<Sensor>(selected);
        if (chosen && sensor)
            sensor->ToggleRelatedElement(chosen);
    } else {
        auto choosing =
            chooser->ChooseAlarmState(element, anchor.data(), counterpart, IAlarmStateChooser::AnswerKind::Sensor);
        auto chosen = std::dynamic_pointer_cast<Sensor>(co_await choosing);
        auto actuator = std::dynamic_pointer_cast<Actor>(sub);
        if (!actuator)
            actuator = std::dynamic_pointer_cast<Actor>(selected);
        if (chosen && actuator)
            chosen->ToggleRelatedElement(actuator);
    }
}

} // namespace vanrik

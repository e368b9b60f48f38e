#include "app/canvas/PlanElementTemplateSelector.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"

namespace vanrik {

QAbstractItemDelegate* PlanElementTemplateSelector::SelectTemplateCore(const std::shared_ptr<ISelectable>& item) const
{
    if (dynamic_cast<const Sensor*>(item.get()))
        return SensorTemplate;
    if (dynamic_cast<const Actor*>(item.get()))
        return ActuatorTemplate;
    return DefaultTemplate;
}

} // namespace vanrik

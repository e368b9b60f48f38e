#pragma once

#include "data/model/VanrikColor.h"
#include "utility/Guid.h"

#include <QCoroTask>
#include <QVector2D>
#include <functional>
#include <memory>

namespace vanrik {

class Floor;
class PlanElement;
class PlanElementType;

// Creates the sensors and actuators a planner places. The data layer itself only asks for the colour a new
// sensor alarm state starts with; the creation operations are offered by the project's service.
class ICreateElementService
{
public:
    virtual ~ICreateElementService() = default;

    // A new element of the type at the canvas point of the floor, numbered, placed and stored.
    virtual QCoro::Task<std::shared_ptr<PlanElement>> AddElement(QVector2D point, std::shared_ptr<PlanElementType> type,
                                                                 std::shared_ptr<Floor> floor);
    // As AddElement, with the number given by the caller (an import that numbers many new elements keeps the
    // largest number per type itself rather than have every element scan all others).
    virtual QCoro::Task<std::shared_ptr<PlanElement>> AddNumberedElement(QVector2D point,
                                                                         std::shared_ptr<PlanElementType> type,
                                                                         std::shared_ptr<Floor> floor, QString number);
    // As AddNumberedElement; `prepare` gives the new element its values before it joins the project, so nothing
    // hears each value arrive (a generator filling thousands of elements). When prepare fails, the element is
    // added as far as it got and the failure passes on. Without its own form, prepare runs after the add.
    virtual QCoro::Task<std::shared_ptr<PlanElement>> AddPreparedElement(QVector2D point,
                                                                         std::shared_ptr<PlanElementType> type,
                                                                         std::shared_ptr<Floor> floor, QString number,
                                                                         std::function<void(PlanElement&)> prepare);
    // The same in the drawer, for the type with that identifier.
    virtual QCoro::Task<std::shared_ptr<PlanElement>> CreateElementInDrawer(Guid typeIdentifier);
    // The number for a new element of that element's type.
    virtual QString GenerateNewName(const PlanElement& element) const;

    // The default colour of the alarm state with this running number (1 for the first child).
    virtual VanrikColor GetDefaultAlarmStateColor(int index) const { return DefaultAlarmStateColor(index); }

    // 0 red; 2 to 8 a fixed palette; 1 and everything else yellow. Reads no state.
    static VanrikColor DefaultAlarmStateColor(int index) noexcept;
};

} // namespace vanrik

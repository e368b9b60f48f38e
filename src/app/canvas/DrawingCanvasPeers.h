#pragma once

#include "data/viewmodel/project/InputStateAboutToChangeEventArgs.h"
#include "data/viewmodel/project/ViewInputState.h"
#include "utility/Guid.h"

#include <QCoroTask>
#include <QVector2D>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class Floor;
class ISelectable;
class PlanElement;

// What the canvas asks of the element and flag painters and of the canvas view model. Left empty, a call does
// nothing (and a mode change is allowed), so the canvas shows plan and zones on its own.
struct DrawingCanvasPeers
{
    std::function<QCoro::Task<void>()> RepaintElements;
    std::function<QCoro::Task<void>()> RepaintFlags;
    std::function<QCoro::Task<void>(std::shared_ptr<PlanElement>)> AdornRelatedElements;
    std::function<QCoro::Task<void>(std::shared_ptr<ISelectable>, std::shared_ptr<ISelectable>)> UpdateSelectionAdorner;
    std::function<QCoro::Task<void>(std::shared_ptr<PlanElement>, std::shared_ptr<Floor>)> IncrementalAddElement;
    // Elements added since the last turn of the event loop, in one call; left empty, each goes to the one above.
    std::function<QCoro::Task<void>(std::vector<std::shared_ptr<PlanElement>>, std::shared_ptr<Floor>)>
        IncrementalAddElements;
    std::function<QCoro::Task<void>(std::shared_ptr<PlanElement>, bool)> RemoveElement;

    std::function<QCoro::Task<bool>(ViewInputState, ViewInputState, InputStateAboutToChangeEventArgs&)>
        StateTransitionIsAllowed;
    // Old state, new state, the selection, the control that asked for the change (or none); answers whether the
    // elements need a repaint.
    std::function<QCoro::Task<bool>(ViewInputState, ViewInputState, std::shared_ptr<ISelectable>, QObject*)>
        ProcessInputStateChanged;
    std::function<QCoro::Task<void>(std::shared_ptr<PlanElement>, QVector2D, std::optional<Guid>)> DropElement;
    std::function<void(QVector2D)> SetContextMenuOpenPosition;
    std::function<QCoro::Task<void>()> PlaceFlag;
};

} // namespace vanrik

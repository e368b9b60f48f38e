#pragma once

#include "data/model/Comment.h"
#include "data/model/PlanLocation.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QVector2D>
#include <memory>

namespace vanrik {

class Floor;
class ISelectable;
class VisualModel;

// Jumps to an item from anywhere: its floor or the drawer, the selection, the view, optionally its properties.
class IFocusService
{
public:
    virtual ~IFocusService() = default;

    // The visual model hands itself over when it is constructed.
    virtual void Initialize(VisualModel* visualModel) = 0;
    virtual QCoro::Task<void> FocusAndSelectElement(std::shared_ptr<ISelectable> item) = 0;
    virtual void FocusOnLocation(const PlanLocation& location, bool zoom) = 0;
    virtual void FocusFloor(const std::shared_ptr<Floor>& floor) = 0;
    // The display offset that puts the canvas point in the middle of the visible plan area.
    virtual QVector2D PlanCoordinateToDisplayOffset(const QVector2D& canvasPoint) const = 0;
    virtual QCoro::Task<void> OpenPropertiesWindows(std::shared_ptr<ISelectable> item, NText tab, CommentPtr comment) = 0;
    virtual void OnClearVisibleFocusRequested() = 0;

    Signal<> FocusOnSelectedElement;
    Signal<const PlanLocation&> MarkingOfFocusPointNeeded;
    Signal<> ClearVisibleFocusRequested;
};

} // namespace vanrik

#include "data/service/FocusService.h"

#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanFlag.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/NotImplementedError.h"

namespace vanrik {

namespace {
const QString kCommentsTab = QStringLiteral("comments");
}

FocusService::FocusService(std::shared_ptr<IVanrikSelectionService> selection,
                           std::shared_ptr<IOpenDudazaWindowService> windows, std::shared_ptr<IFloorRepository> floors)
    : m_selection(std::move(selection)), m_windows(std::move(windows)), m_floors(std::move(floors))
{
    if (!m_selection)
        throw ArgumentNullError(QStringLiteral("selectionService"));
}

VisualModel& FocusService::requireModel() const
{
    if (!m_visualModel)
        throw InvalidOperationError(QStringLiteral("FocusService is not initialized. Call Initialize() first."));
    return *m_visualModel;
}

QCoro::Task<void> FocusService::FocusAndSelectElement(std::shared_ptr<ISelectable> item)
{
    VisualModel& model = requireModel();
    if (auto floor = std::dynamic_pointer_cast<Floor>(item)) {
        model.SetSelectedFloor(floor);
        co_return;
    }
    m_selection->SetSelectedElement(item);
    if (!item)
        co_return;
    const auto floors = item->GetFloors();
    const std::shared_ptr<Floor> floor = floors.isEmpty() ? nullptr : floors.first();
    if (floor && !floor->IsDrawer())
        FocusAndSelectElementInternal(item, floor);
    if (floor && floor->IsDrawer()) {
        model.SetShowDrawer(true);
        FocusOnSelectedElement.emit();
    }
    if (std::dynamic_pointer_cast<VanrikSystem>(item)) {
        model.ShowSystemsCommand()->Execute();
        FocusOnSelectedElement.emit();
    }
    if (auto comment = std::dynamic_pointer_cast<Comment>(item)) {
        const auto target = comment->Target();
        if (std::dynamic_pointer_cast<Zone>(target) || std::dynamic_pointer_cast<PlanElement>(target)
            || std::dynamic_pointer_cast<VanrikSystem>(target)) {
            co_await FocusAndSelectElement(target);
            co_await OpenPropertiesWindows(target, kCommentsTab, comment);
        } else if (auto flag = std::dynamic_pointer_cast<PlanFlag>(target)) {
            if (m_windows)
                co_await m_windows->OpenFlagPropertiesPage(flag, comment);
        } else if (m_windows) {
            co_await m_windows->OpenAllCommentsPage(comment, {});
        }
    }
    if (!floor) {
        // A child alarm state has no place of its own: its main element is shown.
        if (auto element = std::dynamic_pointer_cast<PlanElement>(item)) {
            if (auto parent = element->Parent()) {
                const auto parentFloors = parent->GetFloors();
                if (!parentFloors.isEmpty())
                    FocusAndSelectElementInternal(parent, parentFloors.first());
            }
        }
    }
}

void FocusService::FocusAndSelectElementInternal(const std::shared_ptr<ISelectable>& item,
                                                 const std::shared_ptr<Floor>& floor)
{
    if (!floor)
        return;
    VisualModel& model = requireModel();
    // An item visible on the floor on show keeps that floor.
    if (model.SelectedFloor() && (!item || !item->IsOnFloor(model.SelectedFloor().get())))
        model.SetSelectedFloor(floor);
    if (auto element = std::dynamic_pointer_cast<PlanElement>(item)) {
        model.SetScaleFactor(std::max(1.0f, model.ScaleFactor()));
        model.SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON::CHANGE_FOCUS);
        const QVector2D p = floor->StorageToCanvas(element->GetPosition(floor.get()));
        model.SetDisplayOffset(PlanCoordinateToDisplayOffset(p));
    } else if (auto zone = std::dynamic_pointer_cast<Zone>(item); zone && model.SelectedFloor()) {
        const Floor* shown = model.SelectedFloor().get();
        if (!zone->IsOnFloor(shown))
            return;
        const auto areas = zone->GetZoneAreas(shown);
        if (areas.isEmpty())
            return;
        const auto& area = areas.first();
        const QList<QVector2D> points = area->GetPoints();
        // An area without corners has no middle: the view stays.
        if (points.isEmpty())
            return;
        QVector2D sum(0, 0);
        for (const QVector2D& point : points)
            sum += point;
        const QVector2D centre = area->Origin() + sum / float(points.size());
        model.SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON::CHANGE_FOCUS);
        model.SetDisplayOffset(PlanCoordinateToDisplayOffset(centre));
    }
}

void FocusService::FocusOnLocation(const PlanLocation& location, bool zoom)
{
    VisualModel& model = requireModel();
    if (location.Floor())
        model.SetSelectedFloor(location.Floor());
    if (zoom) {
        model.SetScaleFactor(std::max(1.0f, model.ScaleFactor()));
        model.SetLastDisplayChangedReason(DISPLAY_CHANGE_REASON::CHANGE_FOCUS);
        model.SetDisplayOffset(PlanCoordinateToDisplayOffset(location.ScreenCoordinate()));
    }
    MarkingOfFocusPointNeeded.emit(location);
}

void FocusService::FocusFloor(const std::shared_ptr<Floor>& floor)
{
    VisualModel& model = requireModel();
    if (!floor)
        return;
    if (floor->IsDrawer())
        model.SetShowDrawer(true);
    else
        model.SetSelectedFloor(floor);
}

QVector2D FocusService::PlanCoordinateToDisplayOffset(const QVector2D& canvasPoint) const
{
    const VisualModel& model = requireModel();
    return model.MainPlanSize() * 0.5f - model.ScaleFactor() * canvasPoint;
}

QCoro::Task<void> FocusService::OpenPropertiesWindows(std::shared_ptr<ISelectable> item, NText tab, CommentPtr comment)
{
    if (!item)
        co_return;
    if (auto element = std::dynamic_pointer_cast<PlanElement>(item)) {
        if (m_windows)
            co_await m_windows->OpenElementPropertiesPage(element, tab, comment);
    } else if (auto zone = std::dynamic_pointer_cast<Zone>(item)) {
        if (m_windows)
            co_await m_windows->OpenZonePropertiesPage(zone, tab, comment);
    } else if (auto system = std::dynamic_pointer_cast<VanrikSystem>(item)) {
        if (m_windows)
            co_await m_windows->OpenSystemProperties(system, tab, comment);
    } else {
        throw NotImplementedError(QStringLiteral("Opening properties for this type is not implemented."));
    }
}

} // namespace vanrik

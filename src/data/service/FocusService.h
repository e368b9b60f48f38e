#pragma once

#include "data/service/IFocusService.h"

namespace vanrik {

class IFloorRepository;
class IOpenDudazaWindowService;
class IVanrikSelectionService;
class PlanElement;

class FocusService : public IFocusService
{
public:
    FocusService(std::shared_ptr<IVanrikSelectionService> selection, std::shared_ptr<IOpenDudazaWindowService> windows,
                 std::shared_ptr<IFloorRepository> floors);

    void Initialize(VisualModel* visualModel) override { m_visualModel = visualModel; }
    QCoro::Task<void> FocusAndSelectElement(std::shared_ptr<ISelectable> item) override;
    void FocusOnLocation(const PlanLocation& location, bool zoom) override;
    void FocusFloor(const std::shared_ptr<Floor>& floor) override;
    QVector2D PlanCoordinateToDisplayOffset(const QVector2D& canvasPoint) const override;
    QCoro::Task<void> OpenPropertiesWindows(std::shared_ptr<ISelectable> item, NText tab, CommentPtr comment) override;
    void OnClearVisibleFocusRequested() override { ClearVisibleFocusRequested.emit(); }

private:
    VisualModel& requireModel() const;
    void FocusAndSelectElementInternal(const std::shared_ptr<ISelectable>& item, const std::shared_ptr<Floor>& floor);

    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    std::shared_ptr<IFloorRepository> m_floors;
    VisualModel* m_visualModel = nullptr;
};

} // namespace vanrik

#pragma once

#include "data/repositories/IFloorRepository.h"

namespace vanrik {

// The floors of a snapshot of the model (ModelSnapshot), without their plans: the floors in display order and the
// drawer. Only the lists and sizes are offered; every other call is refused.
class SnapshotFloorRepository final : public IFloorRepository
{
public:
    SnapshotFloorRepository(QList<std::shared_ptr<Floor>> floors, std::shared_ptr<Floor> drawer,
                            std::pair<float, float> paperSize, std::pair<float, float> canvasDimensions);
    ~SnapshotFloorRepository() override;

    QList<std::shared_ptr<Floor>> AllFloors() const override { return m_floors; }
    std::shared_ptr<Floor> Drawer() const override { return m_drawer; }
    Signal<const FloorsChangedEventArgs&>& FloorsChanged() override { return m_floorsChanged; }
    Signal<const FloorDeletedEventArgs&>& FloorDeleted() override { return m_floorDeleted; }
    std::pair<float, float> GetPaperSize() const override { return m_paperSize; }
    std::pair<float, float> GetCanvasDimensions() const override { return m_canvasDimensions; }

    QCoro::Task<std::shared_ptr<Floor>> RestoreFloors(std::function<void(double)> progress,
                                                      std::stop_token cancellation) override;
    QCoro::Task<std::shared_ptr<Floor>> StartRestoreFloors(std::function<void(double)> progress,
                                                           std::stop_token cancellation) override;
    QCoro::Task<void> FinishRestoreFloors() override;
    QCoro::Task<std::shared_ptr<Floor>> CreateFloor(QString name) override;
    QCoro::Task<std::shared_ptr<Floor>> CreateFloorBelow(QString name) override;
    QCoro::Task<std::shared_ptr<Floor>> DeleteFloor(std::shared_ptr<Floor> floor) override;
    void MoveFloor(int beforeIndex, int afterIndex) override;
    void MoveElementToDrawer(const std::shared_ptr<PlanElement>& element, IZoneRepository* zoneRepo) override;
    void MoveElementFromDrawerToFloor(IZoneRepository* zoneRepo, IElementRepository* elemRepo,
                                      const std::shared_ptr<PlanElement>& element, const std::shared_ptr<Floor>& floor,
                                      QVector2D canvasPoint) override;
    QCoro::Task<void> EnsureTilesCalculated(std::shared_ptr<Floor> floor) override;
    void ReleaseResources() override {}
    void Dispose() override {}
    void LogMemoryUsage(const QString&) const override {}

private:
    QList<std::shared_ptr<Floor>> m_floors;
    std::shared_ptr<Floor> m_drawer;
    std::pair<float, float> m_paperSize;
    std::pair<float, float> m_canvasDimensions;
    Signal<const FloorsChangedEventArgs&> m_floorsChanged;
    Signal<const FloorDeletedEventArgs&> m_floorDeleted;
};

} // namespace vanrik

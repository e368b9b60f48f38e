#include "data/repositories/SnapshotFloorRepository.h"

#include "data/model/Floor.h"
#include "data/repositories/ModelSnapshot.h"

namespace vanrik {

SnapshotFloorRepository::SnapshotFloorRepository(QList<std::shared_ptr<Floor>> floors, std::shared_ptr<Floor> drawer,
                                                 std::pair<float, float> paperSize,
                                                 std::pair<float, float> canvasDimensions)
    : m_floors(std::move(floors)), m_drawer(std::move(drawer)), m_paperSize(paperSize),
      m_canvasDimensions(canvasDimensions)
{
}

SnapshotFloorRepository::~SnapshotFloorRepository() = default;

QCoro::Task<std::shared_ptr<Floor>> SnapshotFloorRepository::RestoreFloors(std::function<void(double)>, std::stop_token)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<std::shared_ptr<Floor>> SnapshotFloorRepository::StartRestoreFloors(std::function<void(double)>,
                                                                                std::stop_token)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotFloorRepository::FinishRestoreFloors()
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<std::shared_ptr<Floor>> SnapshotFloorRepository::CreateFloor(QString)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<std::shared_ptr<Floor>> SnapshotFloorRepository::CreateFloorBelow(QString)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<std::shared_ptr<Floor>> SnapshotFloorRepository::DeleteFloor(std::shared_ptr<Floor>)
{
    throw ModelSnapshot::Refusal();
}

void SnapshotFloorRepository::MoveFloor(int, int)
{
    throw ModelSnapshot::Refusal();
}

void SnapshotFloorRepository::MoveElementToDrawer(const std::shared_ptr<PlanElement>&, IZoneRepository*)
{
    throw ModelSnapshot::Refusal();
}

void SnapshotFloorRepository::MoveElementFromDrawerToFloor(IZoneRepository*, IElementRepository*,
                                                           const std::shared_ptr<PlanElement>&,
                                                           const std::shared_ptr<Floor>&, QVector2D)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotFloorRepository::EnsureTilesCalculated(std::shared_ptr<Floor>)
{
    throw ModelSnapshot::Refusal();
}

} // namespace vanrik

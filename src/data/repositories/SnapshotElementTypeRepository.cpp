#include "data/repositories/SnapshotElementTypeRepository.h"

#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/repositories/ModelSnapshot.h"

namespace vanrik {

SnapshotElementTypeRepository::SnapshotElementTypeRepository(std::vector<SensortypePtr> sensortypes,
                                                             std::vector<ActortypePtr> actortypes,
                                                             std::vector<CategoryPtr> categories)
    : m_sensortypes(std::make_shared<ObservableCollection<SensortypePtr>>(std::move(sensortypes)), m_lock),
      m_actortypes(std::make_shared<ObservableCollection<ActortypePtr>>(std::move(actortypes)), m_lock),
      m_categories(std::make_shared<ObservableCollection<CategoryPtr>>(std::move(categories)), m_lock)
{
}

SnapshotElementTypeRepository::~SnapshotElementTypeRepository() = default;

void SnapshotElementTypeRepository::setDefaultConfigLoaded(bool)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::RestoreTypes()
{
    throw ModelSnapshot::Refusal();
}

std::shared_ptr<PlanElementType> SnapshotElementTypeRepository::GetTypeByIdentifier(const Guid&) const
{
    throw ModelSnapshot::Refusal();
}

std::shared_ptr<PlanElementType> SnapshotElementTypeRepository::GetTypeByName(const NText&, bool, bool) const
{
    throw ModelSnapshot::Refusal();
}

std::unordered_set<SnapshotElementTypeRepository::ActortypePtr> SnapshotElementTypeRepository::GetAutomaticConnections(
    const SensortypePtr&) const
{
    throw ModelSnapshot::Refusal();
}

std::unordered_set<SnapshotElementTypeRepository::SensortypePtr> SnapshotElementTypeRepository::GetAutomaticConnections(
    const ActortypePtr&) const
{
    throw ModelSnapshot::Refusal();
}

int SnapshotElementTypeRepository::GetNextActorCategorySortIndex() const
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::InsertSensorType(SensortypePtr)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::InsertActorType(ActortypePtr, NText)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::InsertSensorTypes(std::vector<SensortypePtr>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::InsertActorTypes(std::vector<std::pair<ActortypePtr, NText>>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::InsertCatalogue(std::vector<SensortypePtr>,
                                                                 std::vector<std::pair<ActortypePtr, NText>>)
{
    throw ModelSnapshot::Refusal();
}

bool SnapshotElementTypeRepository::HasStoredSensortypes() const
{
    throw ModelSnapshot::Refusal();
}

bool SnapshotElementTypeRepository::HasStoredActortypes() const
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::Duplicate(std::shared_ptr<PlanElementType>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<SnapshotElementTypeRepository::CategoryPtr> SnapshotElementTypeRepository::InsertCategory(NText)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<SnapshotElementTypeRepository::CategoryPtr> SnapshotElementTypeRepository::FindOrCreateCategoryInternal(
    NText, bool)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotElementTypeRepository::DeleteCategory(CategoryPtr)
{
    throw ModelSnapshot::Refusal();
}

} // namespace vanrik

#include "data/repositories/SnapshotProjectRepository.h"

#include "data/repositories/ModelSnapshot.h"

namespace vanrik {

SnapshotProjectRepository::SnapshotProjectRepository(std::shared_ptr<vanrik::Project> project)
    : m_project(std::move(project))
{
}

SnapshotProjectRepository::~SnapshotProjectRepository() = default;

void SnapshotProjectRepository::setProject(std::shared_ptr<vanrik::Project>)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<void> SnapshotProjectRepository::Initialize(QString, bool, bool)
{
    throw ModelSnapshot::Refusal();
}

QCoro::Task<QString> SnapshotProjectRepository::BackupDatabase()
{
    throw ModelSnapshot::Refusal();
}

} // namespace vanrik

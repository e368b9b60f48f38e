#pragma once

#include "data/repositories/IProjectRepository.h"

namespace vanrik {

// The project of a snapshot of the model (ModelSnapshot); read only, every change is refused.
class SnapshotProjectRepository final : public IProjectRepository
{
public:
    explicit SnapshotProjectRepository(std::shared_ptr<vanrik::Project> project);
    ~SnapshotProjectRepository() override;

    std::shared_ptr<vanrik::Project> Project() const override { return m_project; }
    void setProject(std::shared_ptr<vanrik::Project> value) override;
    QCoro::Task<void> Initialize(QString region, bool isNewProject, bool isQuilletProject) override;
    QCoro::Task<QString> BackupDatabase() override;

private:
    std::shared_ptr<vanrik::Project> m_project;
};

} // namespace vanrik

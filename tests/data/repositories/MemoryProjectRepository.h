#pragma once

#include "data/model/Project.h"
#include "data/repositories/IProjectRepository.h"

#include <memory>

namespace vanrik::test {

// Holds the project in memory; a backup makes no file.
class MemoryProjectRepository : public IProjectRepository
{
public:
    std::shared_ptr<vanrik::Project> project = std::make_shared<vanrik::Project>();
    std::shared_ptr<vanrik::Project> Project() const override { return project; }
    void setProject(std::shared_ptr<vanrik::Project> value) override { project = std::move(value); }
    QCoro::Task<void> Initialize(QString, bool, bool) override { co_return; }
    QCoro::Task<QString> BackupDatabase() override { co_return QString(); }
};

} // namespace vanrik::test

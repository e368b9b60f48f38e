#pragma once

#include "data/database/IProjectDatabaseService.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IVanrikAnalytics.h"
#include "platform/IPolicySettingsService.h"

#include <memory>

namespace vanrik {

class ProjectRepository final : public IProjectRepository
{
public:
    ProjectRepository(std::shared_ptr<IProjectDatabaseService> projectDatabaseService,
                      std::shared_ptr<IPolicySettingsService> policySettings,
                      std::shared_ptr<IVanrikAnalytics> analytics = std::make_shared<NullVanrikAnalytics>());

    std::shared_ptr<vanrik::Project> Project() const override { return m_project; }
    void setProject(std::shared_ptr<vanrik::Project> value) override;

    QCoro::Task<void> Initialize(QString region, bool isNewProject, bool isQuilletProject) override;
    QCoro::Task<QString> BackupDatabase() override;

private:
    std::shared_ptr<IProjectDatabaseService> m_service;
    std::shared_ptr<IPolicySettingsService> m_policySettings;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<vanrik::Project> m_project;
    ScopedConnection m_projectChanged;
    std::shared_ptr<bool> m_showingStored = std::make_shared<bool>(false);
};

} // namespace vanrik

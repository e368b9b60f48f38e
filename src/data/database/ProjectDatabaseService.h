#pragma once

#include "data/database/GenericDatabaseService.h"
#include "data/database/IProjectDatabaseService.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class ProjectDatabaseService final : public GenericDatabaseService, public IProjectDatabaseService
{
public:
    // logger null: nothing is logged.
    explicit ProjectDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<std::shared_ptr<Project>> LoadProject() override;
    QCoro::Task<void> SaveProjectProperty(std::shared_ptr<Project> project, QString propertyName) override;
    void ShowStored(Project& project, const QString& propertyName) override;
    IDatabase& Database() const override { return GenericDatabaseService::Database(); }

    // The key of the named property's row; "" for a name that is no stored property.
    static QString GetDatabaseName(QStringView propertyName);

private:
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik

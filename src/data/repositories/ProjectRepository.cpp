#include "data/repositories/ProjectRepository.h"

#include "data/repositories/ShowStoredOnRefusal.h"
#include "sqlite/IDatabase.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

namespace vanrik {

ProjectRepository::ProjectRepository(std::shared_ptr<IProjectDatabaseService> projectDatabaseService,
                                     std::shared_ptr<IPolicySettingsService> policySettings,
                                     std::shared_ptr<IVanrikAnalytics> analytics)
    : m_service(std::move(projectDatabaseService)), m_policySettings(std::move(policySettings)),
      m_analytics(analytics ? std::move(analytics) : std::make_shared<NullVanrikAnalytics>())
{
    if (!m_service)
        throw ArgumentNullError(QStringLiteral("projectDatabaseService"));
    if (!m_policySettings)
        throw ArgumentNullError(QStringLiteral("policySettingsService"));
}

void ProjectRepository::setProject(std::shared_ptr<vanrik::Project> value)
{
    if (value == m_project)
        return;
    m_project = std::move(value);
    PropertyChanged.emit(QString::fromLatin1(ProjectProperty));
}

QCoro::Task<void> ProjectRepository::Initialize(QString region, bool isNewProject, bool isQuilletProject)
{
    std::shared_ptr<vanrik::Project> loaded = co_await m_service->LoadProject();
    if (!loaded)
        loaded = std::make_shared<vanrik::Project>();
    setProject(loaded);

    // The write does not hold up the code that changed the property; a failure goes to the handler of
    // unhandled failures, and the file and the screen keep the old value.
    m_projectChanged = loaded->PropertyChanged.connect([this](const QString& propertyName) {
        if (*m_showingStored)
            return;
        // The service and the project stay alive until the write has run.
        const auto service = m_service;
        const auto project = m_project;
        fireAndForget(showStoredOnRefusal([=] { return service->SaveProjectProperty(project, propertyName); },
                                          m_showingStored, [=] { service->ShowStored(*project, propertyName); }));
    });

    if (isNewProject) {
        loaded->setRegion(std::move(region));
        loaded->setIsQuilletProject(isQuilletProject);
    }
}

QCoro::Task<QString> ProjectRepository::BackupDatabase()
{
    if (m_policySettings->IsTelemetryEnabled())
        m_analytics->TrackEvent(QStringLiteral("BackingUpDatabase"));
    co_return co_await m_service->Database().Backup();
}

} // namespace vanrik

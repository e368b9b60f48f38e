#include "app/services/OpenProjectFakes.h"
#include "app/services/ProjectOpenService.h"
#include "app/services/ProjectServices.h"
#include "data/viewmodel/project/VisualModel.h"
#include "app/services/ServiceContainer.h"
#include "app/services/ShellServices.h"
#include "common/RecordingLoggerFactory.h"
#include "common/TestSupport.h"
#include "data/history/IHistoryService.h"
#include "data/settings/IAppSettings.h"
#include "platform/ISecretStorage.h"
#include "platform/PolicySettingsService.h"
#include "data/database/IAttachmentDatabaseService.h"
#include "data/database/ICommentDatabaseService.h"
#include "data/database/IElementDatabaseService.h"
#include "data/database/IElementTypeDatabaseService.h"
#include "data/database/IFloorDatabaseService.h"
#include "data/database/IPlanFlagDatabaseService.h"
#include "data/database/IProjectDatabaseService.h"
#include "data/database/ITagDatabaseService.h"
#include "data/database/IZoneDatabaseService.h"
#include "data/database/ProjectDatabase.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/DatabaseCleanupRunner.h"
#include "data/service/FixedUserRegion.h"
#include "data/service/IDatabaseCleanupService.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "data/viewmodel/gallery/MigrateConfigurationVM.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

ServiceCollection projectCollection()
{
    ServiceCollection services;
    ShellServices::Register(services);
    // A policy folder inside the test's temporary folders, never the machine's.
    services.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [](ServiceResolver&) {
        return std::make_shared<PolicySettingsService>(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/policies"),
                                                       QStringLiteral("planner"));
    });
    ProjectServices::Register(services);
    // The project window's own services.
    services.AddSingleton<IMessageBoxService, test::FakeMessageBox>();
    services.AddSingleton<IExplorerService, test::FakeExplorer>();
    services.AddScoped<IOverlayHost, test::FakeOverlayHost>();
    return services;
}

template <typename... T>
std::vector<std::shared_ptr<void>> resolveAll(ServiceScope& scope)
{
    return {std::static_pointer_cast<void>(GetRequiredService<T>(&scope))...};
}

std::vector<std::shared_ptr<void>> scopedServices(ServiceScope& scope)
{
    return resolveAll<ProjectDatabase, IDatabase, IProjectDatabaseService, IElementTypeDatabaseService,
                      IFloorDatabaseService, IZoneDatabaseService, IPlanFlagDatabaseService, ITagDatabaseService,
                      ICommentDatabaseService, IAttachmentDatabaseService, IElementDatabaseService, IProjectInfo,
                      IProjectRepository, IElementTypeRepository, IFloorRepository, IZoneRepository, ITagRepository,
                      IPlanFlagRepository, IElementRepository, ICommentRepository, IAttachmentRepository,
                      IModelInitializationService, DatabaseCleanupRunner, IVisualModel, ProjectOpenService>(scope);
}

} // namespace

TEST(ProjectServicesTest, LoggersAreRegisteredUnderTheCategoriesTheLogShows)
{
    test::TempXdg xdg;
    auto services = projectCollection();
    auto factory = std::make_shared<test::RecordingLoggerFactory>();
    services.Add<ILoggerFactory>(ServiceLifetime::Singleton, [factory](ServiceResolver&) { return factory; });
    ServiceContainer root(services);
    auto scope = root.CreateScope();
    // Resolving fails for a logger a service takes but nobody registered.
    scopedServices(*scope);
    GetRequiredService<IAppSettings>(&root);
    GetRequiredService<ISecretStorage>(&root);

    for (const char* category :
         {"Vanrik.Sqlite.Database", "Vanrik.Data.Repositories.FloorRepository", "Vanrik.Data.Repositories.CommentRepository",
          "Vanrik.Data.DatabaseAccess.CommentDatabaseService", "Vanrik.Data.DatabaseAccess.AttachmentDatabaseService",
          "Vanrik.Data.Repositories.AttachmentRepository", "Vanrik.Data.Service.ZonesCleanupService",
          "Vanrik.Data.Service.AttachmentsCleanupService", "Vanrik.Data.Service.DatabaseCleanupRunner",
          "Vanrik.Data.Service.ModelInitializationService", "Vanrik.Dudaza.Services.AppSettings",
          "Vanrik.Dudaza.Services.SecretStorage"})
        EXPECT_TRUE(factory->categories.contains(QString::fromLatin1(category))) << category;
    for (const QString& category : factory->categories)
        EXPECT_TRUE(category.startsWith(QStringLiteral("Vanrik."))) << category.toStdString();

    // The shell's history.
    EXPECT_EQ(GetRequiredService<IHistoryService>(scope.get()), GetRequiredService<IHistoryService>(&root));

    scope->Dispose();
    root.Dispose();
}

TEST(ProjectServicesTest, EachScopeHasItsOwnProject)
{
    test::TempXdg xdg;
    ServiceContainer root(projectCollection());
    auto first = root.CreateScope();
    auto second = root.CreateScope();

    const auto a = scopedServices(*first);
    const auto b = scopedServices(*second);
    EXPECT_EQ(a, scopedServices(*first));
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(a[i], nullptr);
        EXPECT_NE(a[i], b[i]);
    }
    // One database under both of its names.
    EXPECT_EQ(static_cast<IDatabase*>(GetRequiredService<ProjectDatabase>(first.get()).get()),
              GetRequiredService<IDatabase>(first.get()).get());

    const auto jobs = GetServices<IDatabaseCleanupService>(first.get());
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0]->Name(), QStringLiteral("AttachmentsCleanupService"));
    EXPECT_EQ(jobs[1]->Name(), QStringLiteral("ZonesCleanupService"));

    // Per request.
    EXPECT_NE(GetRequiredService<IElementConfigurationService>(first.get()),
              GetRequiredService<IElementConfigurationService>(first.get()));
    EXPECT_NE(GetRequiredService<CreateBackupVM>(first.get()), GetRequiredService<CreateBackupVM>(first.get()));
    EXPECT_NE(GetRequiredService<MigrateConfigurationVM>(first.get()), nullptr);

    first->Dispose();
    second->Dispose();
    root.Dispose();
}

TEST(ProjectServicesTest, DisposingTheScopeClosesTheProjectFile)
{
    test::TempXdg xdg;
    ServiceContainer root(projectCollection());
    auto scope = root.CreateScope();
    const QString path = xdg.file(QStringLiteral("Plan.vanrik"));
    auto db = GetRequiredService<ProjectDatabase>(scope.get());
    db->Configure(path, true, -1, false, false, true, {}, QStringLiteral(".vanrik"),
                  {QStringLiteral(".vanrik"), QStringLiteral(".vanrik-quillet")});
    EXPECT_EQ(test::runSync(db->Initialize()), 0);
    ASSERT_TRUE(QFile::exists(db->LockFilePath()));

    ProjectServices::CloseProject(*scope);
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(QFile::exists(db->LockFilePath()));
    root.Dispose();
}

// A new project takes the region of the installation the program runs in.
TEST(ProjectServicesTest, NewProjectsTakeTheInstallationsRegion)
{
    test::TempXdg xdg;
    for (const char* region : {"de-CH", "de-DE"}) {
        auto services = projectCollection();
        services.Add<IUserRegion>(ServiceLifetime::Singleton, [region](ServiceResolver&) {
            return std::make_shared<FixedUserRegion>(QString::fromLatin1(region));
        });
        ServiceContainer root(services);
        auto scope = root.CreateScope();
        EXPECT_EQ(GetRequiredService<IModelInitializationService>(scope.get())->DetermineRegion(), QString::fromLatin1(region));
        scope->Dispose();
        root.Dispose();
    }
}

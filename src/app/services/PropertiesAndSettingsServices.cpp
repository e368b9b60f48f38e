#include "app/services/PropertiesAndSettingsServices.h"

#include "app/services/CategoryLogger.h"
#include "app/services/HttpService.h"
#include "app/services/OAuthTokenRefresher.h"
#include "app/services/ProxyHttpHandlerFactory.h"
#include "app/services/oauth/OAuthService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "platform/IPolicySettingsService.h"
#include "utility/IClock.h"
#include "data/service/IOAuthService.h"
#include "platform/ISecretStorage.h"
#include "app/services/InstalledVersion.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/navigation/PageRegistry.h"
#include "app/start/NewProjGuide.h"
#include "app/start/NewQuilletProjGuide.h"
#include "app/projectproperties/AdvancedProjectProperties.h"
#include "app/projectproperties/ComponentOverview.h"
#include "app/projectproperties/ProjectProperties.h"
#include "app/projectproperties/ProjectPropertiesNavigation.h"
#include "app/settings/About.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsPage.h"
#include "data/settings/IAppSettings.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/projectproperties/ProjectOverviewVM.h"
#include "data/viewmodel/projectproperties/AdvancedProjectPropertiesVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/LinkAttributionService.h"
#include "utility/IDelay.h"
#include "data/viewmodel/projectproperties/ProjectPropertiesViewModel.h"
#include "data/viewmodel/projectproperties/ShareableOverviewVM.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/database/ProjectDatabase.h"
#include "app/projectproperties/ShareableOverview.h"
#include "utility/IContext.h"

namespace vanrik {

void PropertiesAndSettingsServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.AddLogger<NavigationFailureReport>(QStringLiteral("Vanrik.Dudaza.NavigationFailureReport"));
    s.AddLogger<ProjectOverviewVM>(QStringLiteral("Vanrik.Data.ViewModel.ProjectOverviewVM"));

    s.Add<ProjectPropertiesViewModel>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ProjectPropertiesViewModel>(r.Require<IProjectRepository>(), r.Get<IProjectInfo>(),
                                                            r.Require<IElementRepository>(), r.Get<IMessageBoxService>());
    });
    s.Add<ProjectOverviewVM>(Transient, [](ServiceResolver& r) {
        return ProjectOverviewVM::Create(r.Require<CategoryLogger<ProjectOverviewVM>>(), r.Require<IElementRepository>(),
                                         r.Get<IContext>());
    });

    s.Add<ShareableOverviewVM>(Transient, [](ServiceResolver& r) {
        ShareableOverviewVM::Sources sources;
        sources.floors = r.Require<IFloorRepository>();
        sources.elements = r.Require<IElementRepository>();
        sources.zones = r.Require<IZoneRepository>();
        sources.tags = r.Require<ITagRepository>();
        sources.project = r.Require<IProjectRepository>();
        sources.database = r.Require<IDatabase>();
        sources.settings = r.Get<IAppSettings>();
        sources.context = r.Get<IContext>();
        return ShareableOverviewVM::Create(std::move(sources));
    });
    s.Add<AdvancedProjectPropertiesVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<AdvancedProjectPropertiesVM>(r.Require<IElementRepository>(),
                                                             r.Get<IVanrikSelectionService>(), r.Get<VisualModel>(),
                                                             r.Get<IDelay>() ? r.Get<IDelay>() : realDelay());
    });
    s.AddSingleton<ILinkAttributionService, LinkAttributionService>();
    s.AddLogger<OAuthTokenRefresher>(QStringLiteral("Vanrik.Dudaza.Services.OAuthTokenRefresher"));
    s.Add<IProxyHttpHandlerFactory>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<ProxyHttpHandlerFactory>(r.Get<IAppSettings>());
    });
    s.AddLogger<OAuthService>(QStringLiteral("Vanrik.Dudaza.Services.OAuth.OAuthService"));
    // One per process: it holds the provider information of the last discovery for an hour.
    s.Add<IOAuthService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        OAuthService::Services services;
        services.logger = r.Require<CategoryLogger<OAuthService>>();
        services.settings = r.Get<IAppSettings>();
        services.proxyHandlers = r.Require<IProxyHttpHandlerFactory>();
        services.policies = r.Get<IPolicySettingsService>();
        services.launcher = r.Get<IVanrikWebLauncher>();
        services.clock = r.Get<IClock>();
        return std::make_shared<OAuthService>(std::move(services));
    });
    // One per process: its one slot is what keeps two refreshes from spending the same refresh token.
    s.Add<IOAuthTokenRefresher>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<OAuthTokenRefresher>(r.Get<IOAuthService>(), r.Require<IAppSettings>(),
                                                     r.Require<ISecretStorage>(),
                                                     r.Require<CategoryLogger<OAuthTokenRefresher>>());
    });
    s.Add<IHttpService>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<HttpService>(r.Get<IAppSettings>(), r.Require<ISecretStorage>(),
                                             r.Get<IOAuthTokenRefresher>(), r.Require<IProxyHttpHandlerFactory>());
    });

    PageRegistry::Register<ProjectPropertiesNavigation>();
    PageRegistry::Register<ProjectProperties>();
    PageRegistry::Register<ComponentOverview>();
    PageRegistry::Register<ShareableOverview>();
    PageRegistry::Register<AdvancedProjectProperties>();
    PageRegistry::Register<NewProjGuide>();
    PageRegistry::Register<NewQuilletProjGuide>();
    PageRegistry::Register<SettingsNavigation>();
    PageRegistry::Register<SettingsPage>();
    PageRegistry::Register<About>();
}

} // namespace vanrik

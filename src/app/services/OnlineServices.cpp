#include "app/services/OnlineServices.h"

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
#include "data/settings/IAppSettings.h"
#include "data/service/LinkAttributionService.h"

namespace vanrik {

void OnlineServices::Register(ServiceCollection& s)
{
    s.AddLogger<NavigationFailureReport>(QStringLiteral("Vanrik.Dudaza.NavigationFailureReport"));
    s.AddSingleton<ILinkAttributionService, LinkAttributionService>();
    s.AddLogger<OAuthTokenRefresher>(QStringLiteral("Vanrik.Data.Service.OAuthTokenRefresher"));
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

}

} // namespace vanrik

#include "app/account/AccountServices.h"

#include "app/account/ProfileButton.h"
#include "app/services/AvatarService.h"
#include "app/services/CategoryLogger.h"
#include "app/services/InstallationRegion.h"
#include "app/services/LocalSecretManager.h"
#include "app/account/LoginView.h"
#include "app/navigation/PageRegistry.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/WebsiteAutoLoginService.h"
#include "data/settings/IBlobCache.h"
#include "data/viewmodel/account/ProfileButtonVM.h"
#include "platform/IPolicySettingsService.h"
#include "data/service/IHttpService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOAuthService.h"
#include "data/service/IOAuthTokenRefresher.h"
#include "data/service/IThemeSelectionService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/service/LoginService.h"
#include "data/settings/IAppSettings.h"
#include "platform/ISecretStorage.h"
#include "utility/IClock.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"

namespace vanrik {

void AccountServices::Register(ServiceCollection& s)
{
    s.AddLogger<LoginService>(QStringLiteral("Vanrik.Data.Service.LoginService"));
    // One per process: every view follows the same sign-in. The OAuth service may still be missing; the browser
    // sign-in then fails and says so in the log.
    s.Add<ILoginService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        LoginServiceServices d;
        d.logger = r.Require<CategoryLogger<LoginService>>();
        d.http = r.Require<IHttpService>();
        d.settings = r.Require<IAppSettings>();
        d.secrets = r.Require<ISecretStorage>();
        d.messages = r.Get<IMessageBoxService>();
        d.theme = r.Get<IThemeSelectionService>();
        d.telemetry = r.Get<IVanrikTelemetry>();
        d.analytics = r.Get<IVanrikAnalytics>();
        d.oauth = r.Get<IOAuthService>();
        d.refresher = r.Get<IOAuthTokenRefresher>();
        d.context = r.Get<IContext>();
        d.clock = r.Get<IClock>();
        d.delay = r.Get<IDelay>();
        return std::make_shared<LoginService>(std::move(d));
    });

    s.AddLogger<WebsiteAutoLoginService>(QStringLiteral("Vanrik.Data.Service.WebsiteAutoLoginService"));
    s.Add<WebsiteAutoLoginService>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<WebsiteAutoLoginService>(r.Require<IHttpService>(), r.Require<IVanrikWebLauncher>(),
                                                         r.Require<IAppSettings>(), r.Get<ILinkAttributionService>(),
                                                         r.Get<IPolicySettingsService>(),
                                                         r.Require<CategoryLogger<WebsiteAutoLoginService>>());
    });

    s.Add<IUserRegion>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<InstallationRegion>(LocalSecretManager().Fetch().Region, r.Get<IPolicySettingsService>());
    });
    s.AddLogger<AvatarService>(QStringLiteral("Vanrik.Dudaza.Services.AvatarService"));
    s.Add<IAvatarService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        AvatarService::Services d;
        d.logger = r.Require<CategoryLogger<AvatarService>>();
        d.http = r.Require<IHttpService>();
        d.oauth = r.Get<IOAuthService>();
        d.refresher = r.Get<IOAuthTokenRefresher>();
        d.settings = r.Require<IAppSettings>();
        d.cache = r.Get<IBlobCache>();
        d.login = r.Get<ILoginService>();
        d.context = r.Get<IContext>();
        return std::make_shared<AvatarService>(std::move(d));
    });
    s.Add<ProfileButtonVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return ProfileButtonVM::Create(r.Require<ILoginService>(), r.Get<IAvatarService>(), r.Require<IAppSettings>(),
                                       r.Get<IUserRegion>());
    });
    s.AddLogger<ProfileButton>(QStringLiteral("Vanrik.Dudaza.Controls.ProfileButton"));
    s.AddLogger<LoginView>(QStringLiteral("Vanrik.Dudaza.View.LoginView"));
    PageRegistry::Register<LoginView>();
}

} // namespace vanrik

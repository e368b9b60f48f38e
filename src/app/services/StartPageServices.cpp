#include "app/services/StartPageServices.h"

#include "app/AppInstanceHelper.h"
#include "app/services/CategoryLogger.h"
#include "app/services/ExplorerService.h"
#include "app/services/FileDialogPickerBackend.h"
#include "app/services/PinManager.h"
#include "app/utility/SystemRequirementsChecker.h"
#include "app/services/INetworkStatusSource.h"
#include "app/services/InstalledVersion.h"
#include "data/history/History.h"
#include "data/service/IAvatarService.h"
#include "data/service/ILoginService.h"
#include "data/service/IHttpService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/OnlineAddresses.h"
#include "data/viewmodel/start/UpdaterViewModel.h"
#include "platform/IPolicySettingsService.h"
#include "uicomponents/UnpackagedUpdaterService.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"
#include "data/service/BlogPostService.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/NewsFeedService.h"
#include "data/service/usernotification/DisplayUserNotificationsService.h"
#include "data/service/usernotification/UserNotificationFetcher.h"
#include "data/service/usernotification/UserNotificationService.h"
#include "data/settings/IBlobCache.h"
#include "data/viewmodel/start/NewsFeedVM.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IUserRegion.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/start/ProjectViewVM.h"
#include "platform/IStateSaverFactory.h"
#include "utility/IClock.h"

#include <QFileInfo>
#include <QLocalSocket>

namespace vanrik {

// Named only for their loggers' categories: the registration needs no view.
class NewsFeed;
class ProjectView;
class ReleaseNotes;
class Support;

void StartPageServices::Register(ServiceCollection& s)
{
    s.AddLogger<SystemRequirementsChecker>(QStringLiteral("Vanrik.Dudaza.Utility.SystemRequirementsChecker"));
    s.AddLogger<ProjectViewVM>(QStringLiteral("Vanrik.Data.ViewModel.ProjectViewVM"));
    s.AddLogger<PinManager>(QStringLiteral("Vanrik.Dudaza.Services.PinManager"));
    s.AddLogger<ProjectView>(QStringLiteral("Vanrik.Dudaza.View.ProjectView"));
    s.AddLogger<UnpackagedUpdaterService>(QStringLiteral("Vanrik.Dudaza.Components.Services.Unpackaged.UnpackagedUpdaterService"));
    s.AddLogger<UpdaterViewModel>(QStringLiteral("Vanrik.Data.ViewModel.UpdaterViewModel"));

    s.Add<IUpdaterService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<UnpackagedUpdaterService>(r.Require<IHttpService>(),
                                                          r.Require<CategoryLogger<UnpackagedUpdaterService>>());
    });
    // One for the process: the start page, the about page and the main window share its state.
    s.Add<UpdaterViewModel>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        UpdaterViewModelServices d;
        d.updater = r.Require<IUpdaterService>();
        d.settings = r.Require<IAppSettings>();
        d.logger = r.Require<CategoryLogger<UpdaterViewModel>>();
        d.analytics = r.Get<IVanrikAnalytics>();
        d.policies = r.Get<IPolicySettingsService>();
        d.delay = r.Get<IDelay>();
        d.context = r.Get<IContext>();
        d.launcher = r.Get<IVanrikWebLauncher>();
        d.supportAddress = OnlineAddresses::FromBuild().SupportAddress;
        d.downloadPage = OnlineAddresses::FromBuild().DownloadPage();
        d.installed = UnpackagedUpdaterService::StaticGetInstalledVersion();
        return std::make_shared<UpdaterViewModel>(d);
    });

    s.Add<ISystemRequirementsChecker>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<SystemRequirementsChecker>(r.Require<CategoryLogger<SystemRequirementsChecker>>());
    });
    s.Add<IHistoryService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        // The settings are a singleton of the root and outlive the history.
        auto settings = r.Require<IAppSettings>();
        auto clock = r.Get<IClock>();
        return std::make_shared<History>(*settings, clock ? clock : systemClock());
    });
    s.AddSingleton<IFilePickerBackend, FileDialogPickerBackend>();

    s.AddLogger<Support>(QStringLiteral("Vanrik.Dudaza.View.Support"));
    s.AddLogger<ReleaseNotes>(QStringLiteral("Vanrik.Dudaza.View.ReleaseNotes"));
    // News of the start page and the maker's notices.
    s.AddLogger<NewsFeed>(QStringLiteral("Vanrik.Dudaza.View.NewsFeed"));
    s.Add<INetworkStatusSource>(ServiceLifetime::Singleton, [](ServiceResolver&) { return systemNetworkStatusSource(); });
    s.AddLogger<NewsFeedService>(QStringLiteral("Vanrik.Data.Service.NewsFeedService"));
    s.AddLogger<BlogPostService>(QStringLiteral("Vanrik.Data.Service.BlogPostService"));
    s.AddLogger<UserNotificationFetcher>(QStringLiteral("Vanrik.Data.Service.UserNotification.UserNotificationFetcher"));
    s.AddLogger<UserNotificationService>(QStringLiteral("Vanrik.Data.Service.UserNotification.UserNotificationService"));
    s.AddLogger<DisplayUserNotificationsService>(
        QStringLiteral("Vanrik.Data.Service.UserNotification.DisplayUserNotificationsService"));
    s.Add<INewsFeedService>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<NewsFeedService>(r.Require<IHttpService>(), r.Get<IBlobCache>(), r.Get<IClock>(),
                                                 r.Require<CategoryLogger<NewsFeedService>>());
    });
    s.Add<BlogPostService>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<BlogPostService>(r.Require<INewsFeedService>(), r.Require<ILinkAttributionService>(),
                                                 r.Get<IPolicySettingsService>(), r.Require<OnlineAddresses>()->Website,
                                                 r.Require<CategoryLogger<BlogPostService>>());
    });
    s.Add<NewsFeedVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<NewsFeedVM>(r.Require<BlogPostService>(), r.Require<ILinkAttributionService>(),
                                            r.Get<IPolicySettingsService>(), r.Require<OnlineAddresses>()->Website);
    });
    s.Add<IUserNotificationFetcher>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<UserNotificationFetcher>(r.Require<IHttpService>(),
                                                         r.Require<OnlineAddresses>()->Notifications(),
                                                         r.Require<CategoryLogger<UserNotificationFetcher>>());
    });
    s.Add<IUserNotificationService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<UserNotificationService>(r.Require<IUserNotificationFetcher>(), r.Get<IAppSettings>(),
                                                         r.Get<IPolicySettingsService>(), InstalledVersion::Get(),
                                                         r.Require<CategoryLogger<UserNotificationService>>());
    });
    s.Add<DisplayUserNotificationsService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<DisplayUserNotificationsService>(
            r.Require<IUserNotificationService>(), r.Require<IMessageBoxService>(), r.Require<IVanrikWebLauncher>(),
            r.Require<CategoryLogger<DisplayUserNotificationsService>>());
    });
    s.Add<IExplorerService>(ServiceLifetime::Transient, [](ServiceResolver&) { return std::make_shared<ExplorerService>(); });
    s.Add<IPinManager>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<PinManager>(r.Require<CategoryLogger<PinManager>>());
    });
    s.Add<ProjectViewVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        ProjectViewVMServices d;
        d.settings = r.Require<IAppSettings>();
        d.history = r.Require<IHistoryService>();
        d.messages = r.Require<IMessageBoxService>();
        d.requirements = r.Require<ISystemRequirementsChecker>();
        d.telemetry = r.Get<IVanrikTelemetry>();
        d.analytics = r.Get<IVanrikAnalytics>();
        d.logger = r.Require<CategoryLogger<ProjectViewVM>>();
        d.stateSavers = r.Get<IStateSaverFactory>();
        d.clock = r.Get<IClock>();
        d.login = r.Get<ILoginService>();
        d.avatar = r.Get<IAvatarService>();
        d.region = r.Get<IUserRegion>();
        d.heldElsewhere = [](const QString& path) {
            // Another process has the file open when the server of its key answers.
            const QString key = AppInstanceHelper::PathToKeyNormalization(path);
            if (key == AppInstanceHelper::Instance().HeldKey())
                return false;
            const QString server = AppInstanceHelper::ServerPathFor(key);
            if (!QFileInfo::exists(server))
                return false;
            QLocalSocket probe;
            probe.connectToServer(server);
            const bool answered = probe.waitForConnected(500);
            probe.abort();
            return answered;
        };
        return std::make_shared<ProjectViewVM>(d);
    });
}

} // namespace vanrik

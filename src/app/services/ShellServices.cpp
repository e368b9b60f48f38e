#include "app/services/ShellServices.h"

#include "app/services/ICameraCapture.h"
#include "app/converters/ImageResourceHelper.h"

#include "app/App.h"
#include "app/RunningMutex.h"
#include "app/logging/FileLoggingHelper.h"
#include "app/navigation/OverlayHost.h"
#include "app/windows/MainWindow.h"
#include "utility/QtContext.h"
#include "app/logging/LoggerFactory.h"
#include "app/services/CrashReportingClient.h"
#include "app/services/InactiveCrashReportingClient.h"
#include "app/services/InstalledVersion.h"
#include "app/services/LocalSecretManager.h"
#include "app/services/SentryDiagnosticLogger.h"
#include "app/services/StartPageServices.h"
#include "app/services/TelemetryService.h"
#include "app/services/WindowServices.h"
#include "app/services/ThemeSelectionService.h"
#include "uicomponents/DudazaMessageBoxService.h"
#include "data/history/History.h"
#include "data/service/AnalyticsEventService.h"
#include "data/service/IDeviceDetailsProvider.h"
#include "data/service/IHttpService.h"
#include "data/service/MatomoStats.h"
#include "data/service/VanrikAnalytics.h"
#include "data/settings/OnlineAddresses.h"
#include "data/settings/AppSettings.h"
#include "data/settings/BlobCache.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "platform/PolicySettingsService.h"
#include "platform/SecretStorage.h"
#include "platform/UnpackagedStateSaverFactory.h"
#include "app/services/ServiceContainer.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"

namespace vanrik {

// Named only as logger categories.
class CameraButton;
class ImagePicker;
class ScannerButton;

void ShellServices::Register(ServiceCollection& s)
{
    // Singletons.
    s.Add<ILoggerProvider>(ServiceLifetime::Singleton, [](ServiceResolver&) { return FileLoggingHelper::FileLoggerFactory(); });
    s.AddArray<ILoggerProvider>(ServiceLifetime::Singleton);
    s.AddSingleton<ILoggerFactory, LoggerFactory, ServiceArray<ILoggerProvider>>();
    s.Add<IAppSettings>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        AppSettingsOptions options;
        options.logger = r.Require<CategoryLogger<AppSettings>>();
        return std::make_shared<AppSettings>(r.Require<ISecretStorage>(), r.Require<IAppSettingsEnvironment>(), options);
    });
    s.AddSingleton<IPolicySettingsService, PolicySettingsService>();
    s.AddSingleton<IThemeSelectionService, ThemeSelectionService, IAppSettings>();
    s.AddSingleton<IBlobCache, BlobCache, IAppSettingsEnvironment>();
    // Active only with an endpoint in the installation's configuration and unless the administrator forbids it.
    s.Add<ICrashReportingClient>(ServiceLifetime::Singleton, [](ServiceResolver& r) -> std::shared_ptr<ICrashReportingClient> {
        const QString endpoint = LocalSecretManager().Fetch().CrashReportEndpoint;
        const bool allowed = r.Require<IPolicySettingsService>()->IsCrashReportingEnabled();
        if (endpoint.isEmpty() || !allowed)
            return std::make_shared<InactiveCrashReportingClient>();
        CrashReportingClient::Options options;
        options.http = r.Require<IHttpService>();
        options.cacheFolder = FileLoggingHelper::CrashReporterDirectory();
        options.diagnostics = std::make_shared<SentryDiagnosticLogger>(r.Require<CategoryLogger<SentryDiagnosticLogger>>());
        options.clock = r.Get<IClock>();
        options.release = InstalledVersion::Get();
        return CrashReportingClient::ForInstallation(endpoint, allowed, std::move(options));
    });
    // Usage statistics: the facade of the process; its statistics client exists only once started, without the
    // policy "TelemetryDisabled", and when the build names a statistics server.
    s.Add<VanrikAnalytics>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        VanrikAnalytics::Services v;
        v.policies = r.Require<IPolicySettingsService>();
        v.breadcrumbs = r.Require<ICrashReportingClient>();
        v.clock = r.Get<IClock>();
        v.delay = r.Get<IDelay>();
        ServiceContainer* root = &r.root();
        v.makeStats = [root]() -> std::shared_ptr<MatomoStats> {
            const auto addresses = GetRequiredService<OnlineAddresses>(root);
            const QUrl endpoint(addresses->StatisticsEndpoint, QUrl::StrictMode);
            if (addresses->StatisticsEndpoint.isEmpty() || !endpoint.isValid() || endpoint.host().isEmpty())
                return nullptr;
            MatomoStats::Options o;
            o.http = GetRequiredService<IHttpService>(root);
            o.installedVersion = InstalledVersion::Get();
            o.deviceDetails = GetRequiredService<IDeviceDetailsProvider>(root);
            o.stateSavers = GetRequiredService<IStateSaverFactory>(root);
            o.logger = GetRequiredService<CategoryLogger<MatomoStats>>(root);
            o.endpoint = endpoint;
            o.pageHost = addresses->VirtualPageHost;
            o.clock = root->Get<IClock>();
            return std::make_shared<MatomoStats>(std::move(o));
        };
        return VanrikAnalytics::Create(std::move(v));
    });
    s.AddForward<IVanrikAnalytics, VanrikAnalytics>(ServiceLifetime::Singleton);
    s.Add<IAnalyticsEventService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<AnalyticsEventService>(r.Require<IHttpService>(), r.Require<IPolicySettingsService>(),
                                                       r.Get<IAppSettings>(),
                                                       r.Require<CategoryLogger<AnalyticsEventService>>());
    });
    s.Add<IHistoryService>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        auto settings = r.Require<IAppSettings>();
        auto clock = r.Get<IClock>();
        // History holds the settings by reference: the instance keeps them alive.
        return std::shared_ptr<History>(new History(*settings, clock ? clock : systemClock()),
                                        [settings](History* p) { delete p; });
    });

    // Category loggers.
    s.AddLogger<TelemetryService>(QStringLiteral("Vanrik.Dudaza.TelemetryService"));
    s.AddLogger<SentryDiagnosticLogger>(QStringLiteral("Vanrik.Dudaza.SentryDiagnosticLogger"));
    s.AddLogger<MatomoStats>(QStringLiteral("Vanrik.Data.Service.MatomoStats"));
    s.AddLogger<AnalyticsEventService>(QStringLiteral("Vanrik.Data.Service.AnalyticsEventService"));
    s.AddLogger<AppSettings>(QStringLiteral("Vanrik.Dudaza.Services.AppSettings"));
    s.AddLogger<ImagePicker>(QStringLiteral("Vanrik.Dudaza.View.ImagePicker"));
    s.AddLogger<CameraButton>(QStringLiteral("Vanrik.Dudaza.View.CameraButton"));
    s.AddLogger<ScannerButton>(QStringLiteral("Vanrik.Dudaza.View.Controls.ScannerButton"));
    s.AddSingleton<ICameraCapture, NoCameraCapture>();
    s.AddLogger<SecretStorage>(QStringLiteral("Vanrik.Dudaza.Services.SecretStorage"));

    // Transients.
    s.AddTransient<ISecretStorage, SecretStorage, CategoryLogger<SecretStorage>>();
    s.AddTransient<IAppSettingsEnvironment, UnpackagedAppSettingsEnvironment>();
    s.AddTransient<IVanrikTelemetry, TelemetryService, CategoryLogger<TelemetryService>, IPolicySettingsService,
                   ICrashReportingClient>();
    s.AddTransient<IStateSaverFactory, UnpackagedStateSaverFactory>();
    s.AddTransient<IImageResourceHelper, ImageResourceHelperService>();

    StartPageServices::Register(s);
}

void ShellServices::RegisterWindows(ServiceCollection& s)
{
    s.AddLogger<App>(QStringLiteral("Vanrik.Dudaza.App"));
    s.AddLogger<MainWindow>(QStringLiteral("Vanrik.Dudaza.MainWindow"));
    s.AddLogger<RunningMutex>(QStringLiteral("Vanrik.Dudaza.RunningMutex"));
    // One message-box service for the process: the start page and every project window share its queue and windows.
    s.AddSingleton<DudazaMessageBoxService>();
    s.AddForward<IMessageBoxService, DudazaMessageBoxService>(ServiceLifetime::Singleton);
    // Made on first use, which is never before the main window exists.
    s.Add<IContext>(ServiceLifetime::Singleton, [](ServiceResolver&) { return std::make_shared<QtContext>(qApp); });
    s.AddTransient<MainWindow, MainWindow, CategoryLogger<MainWindow>, IThemeSelectionService, IAppSettings,
                   IMessageBoxService, IPolicySettingsService>();
    // The project page hands its panel to the scope's pop-up host.
    s.AddScoped<OverlayHost>();
    s.AddForward<IOverlayHost, OverlayHost>(ServiceLifetime::Scoped);
    WindowServices::RegisterShell(s);
}

} // namespace vanrik

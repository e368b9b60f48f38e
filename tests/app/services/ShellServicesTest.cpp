#include "app/logging/FileLoggingHelper.h"
#include "data/service/IThemeSelectionService.h"
#include "app/services/ServiceContainer.h"
#include "app/services/ShellServices.h"
#include "app/services/TelemetryService.h"
#include "app/services/ThemeSelectionService.h"
#include "common/TestSupport.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/settings/AppSettings.h"
#include "data/settings/IBlobCache.h"
#include "platform/IPolicySettingsService.h"
#include "platform/IStateSaverFactory.h"
#include "platform/PolicySettingsService.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(ShellServicesTest, ComposesTheShell)
{
    test::TempXdg xdg;
    ServiceCollection services;
    ShellServices::Register(services);
    // Never the machine's real policy folder.
    services.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [&xdg](ServiceResolver&) {
        return std::make_shared<PolicySettingsService>(xdg.file(QStringLiteral("policies")), QStringLiteral("planner"));
    });
    ServiceContainer root(services);
    auto scope = root.CreateScope();

    auto settings = GetRequiredService<IAppSettings>(scope.get());
    EXPECT_EQ(settings, GetRequiredService<IAppSettings>(&root));
    EXPECT_NO_THROW(settings->InitializationTask().get());
    EXPECT_EQ(GetRequiredService<IThemeSelectionService>(scope.get()), GetRequiredService<IThemeSelectionService>(&root));
    EXPECT_NE(GetRequiredService<IVanrikTelemetry>(scope.get()), GetRequiredService<IVanrikTelemetry>(scope.get()));
    EXPECT_TRUE(GetRequiredService<IPolicySettingsService>(scope.get())->IsTelemetryEnabled());
    GetRequiredService<IBlobCache>(scope.get());
    GetRequiredService<IStateSaverFactory>(scope.get());

    // The first logger opens this run's log file.
    GetRequiredService<CategoryLogger<TelemetryService>>(&root)->LogWarning(QStringLiteral("composed"));
    EXPECT_EQ(FileLoggingHelper::GetLogFiles().size(), 1);
    root.Dispose();
}

TEST(ThemeSelectionServiceTest, StoredNumbering)
{
    auto settings = std::make_shared<AppSettings>(nullptr, nullptr);
    const std::pair<std::optional<qint32>, int> atStart[] = {
        {0, IThemeSelectionService::Light}, {1, IThemeSelectionService::FollowSystem}, {2, IThemeSelectionService::Dark},
        {7, IThemeSelectionService::FollowSystem}, {std::nullopt, IThemeSelectionService::FollowSystem}};
    for (const auto& [stored, theme] : atStart) {
        settings->Set(QStringLiteral("SelectedTheme"), stored);
        EXPECT_EQ(ThemeSelectionService(settings).CurrentRequestedTheme(), theme);
    }

    ThemeSelectionService service(settings);
    int events = 0;
    QStringList changedKeys;
    service.PropertyChanged.connect([&](const QString& name) { events += name == QStringLiteral("CurrentRequestedTheme"); });
    settings->PropertyChanged().connect([&](const QString& key) { changedKeys << key; });
    service.SetCurrentRequestedTheme(IThemeSelectionService::Light);
    EXPECT_EQ(settings->SelectedTheme(), std::optional<qint32>(0));
    service.SetCurrentRequestedTheme(IThemeSelectionService::Light);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(changedKeys.size(), 2);
    service.SetCurrentRequestedTheme(IThemeSelectionService::Dark);
    EXPECT_EQ(settings->SelectedTheme(), std::optional<qint32>(2));
}

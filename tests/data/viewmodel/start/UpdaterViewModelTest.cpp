#include "common/FakePolicies.h"
#include "common/MemoryAppSettings.h"
#include "common/TestSupport.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/RecordingAnalytics.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/viewmodel/start/UpdaterViewModel.h"
#include "utility/ManualDelay.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using V = std::optional<Version>;

class FakeUpdater final : public IUpdaterService
{
public:
    CheckUpdateResponse response;
    bool reinstallResult = true;
    bool canInstall = true;
    int reinstalls = 0;

    QCoro::Task<CheckUpdateResponse> CheckForUpdates() override { co_return response; }
    QCoro::Task<bool> DoReinstall(std::shared_ptr<ProgressReporter> progress) override
    {
        ++reinstalls;
        if (progress)
            progress->Report(1.0);
        co_return reinstallResult;
    }
    bool CanInstallUpdates() const override { return canInstall; }
};

struct Launcher final : IVanrikWebLauncher
{
    QList<QUrl> opened;
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        opened.append(uri);
        co_return;
    }
};

struct Host
{
    std::shared_ptr<FakeUpdater> updater = std::make_shared<FakeUpdater>();
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();

    std::unique_ptr<UpdaterViewModel> Make(Version installed = Version(4, 2, 1, 0))
    {
        UpdaterViewModelServices s;
        s.updater = updater;
        s.settings = settings;
        s.analytics = analytics;
        s.policies = policies;
        s.delay = delay;
        s.launcher = launcher;
        s.supportAddress = QStringLiteral("support@example.com");
        s.downloadPage = QUrl(QStringLiteral("https://example.com/link/download"));
        s.installed = installed;
        return std::make_unique<UpdaterViewModel>(s);
    }
    V Stored() const { return std::any_cast<V>(settings->values.value(QStringLiteral("LatestAvailableRemoteVersion"))); }
};

} // namespace

TEST(UpdaterViewModelTest, ThePromptTable)
{
    struct Case
    {
        const char* name;
        bool user, success, available;
        V remembered, skipFrom, latest, installed;
        bool upToDate, offered;
    };
    const Version v40(4, 0), v41(4, 1), v43(4, 3), v429(4, 2, 9), v420(4, 2, 0), v4215(4, 2, 1, 5), v4210(4, 2, 1, 0);
    const QList<Case> cases = {
        {"failed check", false, false, false, {}, {}, {}, v4210, false, false},
        {"failed check, user", true, false, true, {}, {}, v4215, v4210, false, false},
        {"not newer", false, true, false, {}, {}, v41, v4210, true, false},
        {"user-started", true, true, true, {}, {}, v4215, v4210, false, true},
        {"skipped from 4.0, automatic", false, true, true, v43, v40, v43, v41, false, false},
        {"skipped from 4.0, user-started", true, true, true, {}, v40, v43, v41, false, true},
        {"seen before, remembered above", false, true, true, v43, {}, v429, v420, false, true},
        {"first seen", false, true, true, {}, {}, v4215, v4210, false, false},
        {"remembered below", false, true, true, v429, {}, v43, v420, false, false},
        {"seen exactly", false, true, true, v4215, {}, v4215, v4210, false, true},
    };
    for (const Case& c : cases) {
        const auto [upToDate, offered] = UpdaterViewModel::ShowUpdaterPrompt(c.user, c.success, c.available, c.remembered,
                                                                             c.skipFrom, c.latest, c.installed);
        EXPECT_EQ(upToDate, c.upToDate) << c.name;
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

TEST(UpdaterViewModelTest, AnAutomaticCheckOffersAVersionFromTheSecondRunThatSeesIt)
{
    Host h;
    h.updater->response = {std::nullopt, Version(4, 2, 1, 5), std::nullopt, true, true};
    auto first = h.Make();
    QStringList changes;
    first->PropertyChanged.connect([&](const QString& name) { changes.append(name); });
    runSync(first->CheckForUpdates(false));
    EXPECT_FALSE(first->IsUpdateAvailable());
    EXPECT_FALSE(first->IsUpToDate());
    EXPECT_FALSE(first->CheckingForUpdate());
    EXPECT_EQ(h.Stored(), Version(4, 2, 1, 5));
    EXPECT_GE(h.settings->saves, 1);
    EXPECT_TRUE(changes.contains(QStringLiteral("CheckingForUpdate")));
    // The remembered version stays what the run started with.
    runSync(first->CheckForUpdates(false));
    EXPECT_FALSE(first->IsUpdateAvailable());

    auto second = h.Make();
    runSync(second->CheckForUpdates(false));
    EXPECT_TRUE(second->IsUpdateAvailable());
}

TEST(UpdaterViewModelTest, AFailedCheckShowsItsTextAndForgetsTheStoredVersion)
{
    Host h;
    h.settings->Set(QStringLiteral("LatestAvailableRemoteVersion"), V(Version(4, 3)));
    h.updater->response.ErrorMessage = QStringLiteral("failed");
    auto vm = h.Make();
    EXPECT_EQ(vm->RememberedVersion(), Version(4, 3));
    runSync(vm->CheckForUpdates(true));
    EXPECT_EQ(vm->LastErrorMessage(), NText(QStringLiteral("failed")));
    EXPECT_FALSE(vm->IsUpToDate());
    EXPECT_FALSE(vm->IsUpdateAvailable());
    EXPECT_EQ(h.Stored(), std::nullopt);

    h.updater->response = {std::nullopt, Version(4, 2), std::nullopt, true, false};
    runSync(vm->CheckForUpdates(true));
    EXPECT_EQ(vm->LastErrorMessage(), std::nullopt);
    EXPECT_TRUE(vm->IsUpToDate());
}

TEST(UpdaterViewModelTest, InstallingShowsProgressPausesAndCallsBack)
{
    struct Case
    {
        const char* name;
        bool result;
        bool telemetry;
    };
    for (const Case& c : {Case{"handed over", true, true}, Case{"failed, statistics off", false, false}}) {
        Host h;
        h.updater->reinstallResult = c.result;
        h.policies->telemetry = c.telemetry;
        auto vm = h.Make();
        QList<bool> installing;
        vm->PropertyChanged.connect([&](const QString& name) {
            if (name == QLatin1String("CurrentlyInstalling"))
                installing.append(vm->CurrentlyInstalling());
        });
        int exits = 0;
        QStringList failures;
        auto task = vm->InstallUpdate([&](const QString& text) { failures.append(text); }, [&] { ++exits; });
        // The overlay shows before the download starts, and the download waits for the pause.
        EXPECT_EQ(installing, QList<bool>{true}) << c.name;
        EXPECT_EQ(h.updater->reinstalls, 0) << c.name;
        ASSERT_TRUE(vm->InstallProgress()) << c.name;
        h.delay->advance(std::chrono::milliseconds(50));
        runSync(std::move(task));
        EXPECT_EQ(h.updater->reinstalls, 1) << c.name;
        EXPECT_EQ(vm->InstallProgress()->LastValue(), 1.0) << c.name;
        EXPECT_EQ(installing, (QList<bool>{true, false})) << c.name;
        EXPECT_EQ(exits, c.result ? 1 : 0) << c.name;
        EXPECT_EQ(failures, c.result ? QStringList()
                                     : QStringList{QStringLiteral("Bitte senden Sie uns eine E-Mail an support@example.com")})
            << c.name;
        EXPECT_EQ(h.analytics->events, c.telemetry ? QStringList{QStringLiteral("StartedUpdateManually")} : QStringList())
            << c.name;
    }
}

TEST(UpdaterViewModelTest, WithoutVerificationTheDownloadPageOpensInstead)
{
    Host h;
    h.updater->canInstall = false;
    auto vm = h.Make();
    int exits = 0;
    runSync(vm->InstallUpdate(nullptr, [&] { ++exits; }));
    EXPECT_EQ(h.updater->reinstalls, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(vm->CurrentlyInstalling());
    EXPECT_EQ(h.launcher->opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/link/download"))});
}

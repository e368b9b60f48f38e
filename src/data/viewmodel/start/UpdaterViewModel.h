#pragma once

#include "data/service/IUpdaterService.h"
#include "utility/NText.h"
#include "utility/ProgressReporter.h"
#include "utility/Version.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vanrik {

class IAppSettings;
class IContext;
class IDelay;
class ILogger;
class IPolicySettingsService;
class IVanrikAnalytics;
class IVanrikWebLauncher;

struct UpdaterViewModelServices
{
    std::shared_ptr<IUpdaterService> updater;
    std::shared_ptr<IAppSettings> settings;
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<IVanrikAnalytics> analytics;
    std::shared_ptr<IPolicySettingsService> policies;
    // The pause that lets the install overlay render; real timers when none.
    std::shared_ptr<IDelay> delay;
    // The thread the install's progress reaches; the calling thread's when none.
    std::shared_ptr<IContext> context;
    // Opens the download page when this build cannot verify a download.
    std::shared_ptr<IVanrikWebLauncher> launcher;
    QString supportAddress;
    QUrl downloadPage;
    Version installed;
};

// The update state of the process, shared by the start page, the about page and the main window.
class UpdaterViewModel : public ViewModelBase
{
public:
    static constexpr const char* kLatestAvailableRemoteVersion = "LatestAvailableRemoteVersion";

    explicit UpdaterViewModel(UpdaterViewModelServices services);

    bool CheckingForUpdate() const { return m_checking; }
    bool IsUpdateAvailable() const { return m_available; }
    bool IsUpToDate() const { return m_upToDate; }
    bool CurrentlyInstalling() const { return m_installing; }
    const NText& LastErrorMessage() const { return m_lastError; }
    // Made anew by every install; none before the first.
    std::shared_ptr<ProgressReporter> InstallProgress() const { return m_progress; }
    // "LatestAvailableRemoteVersion" as it was when the view model was made.
    const std::optional<Version>& RememberedVersion() const { return m_remembered; }

    QCoro::Task<void> CheckForUpdates(bool userInitiated);
    // Downloads, verifies and hands over the update; the success callback ends the program. Without a way to
    // verify a download, the download page opens instead.
    QCoro::Task<void> InstallUpdate(std::function<void(const QString&)> onFailure, std::function<void()> onSuccess);

    // (IsUpToDate, IsUpdateAvailable) after a check. An automatic check offers a version only once an earlier
    // run has seen it; a check the user started offers it at once.
    static std::pair<bool, bool> ShowUpdaterPrompt(bool userInitiated, bool success, bool updateAvailable,
                                                   const std::optional<Version>& rememberedVersion,
                                                   const std::optional<Version>& skipUpdatePromptFrom,
                                                   const std::optional<Version>& latestVersion,
                                                   const std::optional<Version>& installedVersion);

    // The text the failure callback receives.
    QString FailureText() const;

private:
    UpdaterViewModelServices m_s;
    std::optional<Version> m_remembered;
    bool m_checking = false;
    bool m_available = false;
    bool m_upToDate = false;
    bool m_installing = false;
    NText m_lastError;
    std::shared_ptr<ProgressReporter> m_progress;
};

} // namespace vanrik

#include "data/viewmodel/start/UpdaterViewModel.h"

#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/IAppSettings.h"
#include "platform/IPolicySettingsService.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"

#include <QElapsedTimer>

namespace vanrik {

namespace {
double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

UpdaterViewModel::UpdaterViewModel(UpdaterViewModelServices services) : m_s(std::move(services))
{
    if (!m_s.logger)
        m_s.logger = nullLogger();
    if (!m_s.delay)
        m_s.delay = realDelay();
    if (m_s.settings)
        m_remembered = m_s.settings->Get(QString::fromLatin1(kLatestAvailableRemoteVersion), std::optional<Version>());
}

std::pair<bool, bool> UpdaterViewModel::ShowUpdaterPrompt(bool userInitiated, bool success, bool updateAvailable,
                                                          const std::optional<Version>& rememberedVersion,
                                                          const std::optional<Version>& skipUpdatePromptFrom,
                                                          const std::optional<Version>& latestVersion,
                                                          const std::optional<Version>& installedVersion)
{
    if (!success)
        return {false, false};
    if (!updateAvailable)
        return {true, false};
    if (userInitiated)
        return {false, true};
    if (skipUpdatePromptFrom && installedVersion && *skipUpdatePromptFrom <= *installedVersion)
        return {false, false};
    const bool seenBefore = rememberedVersion && latestVersion && *latestVersion <= *rememberedVersion;
    return {false, seenBefore};
}

QCoro::Task<void> UpdaterViewModel::CheckForUpdates(bool userInitiated)
{
    if (m_lastError) {
        m_lastError.reset();
        OnPropertyChanged("LastErrorMessage");
    }
    Set(m_checking, true, "CheckingForUpdate");
    Set(m_available, false, "IsUpdateAvailable");
    Set(m_upToDate, false, "IsUpToDate");
    m_s.logger->LogInformation(QStringLiteral("Checking for updates now."));

    const CheckUpdateResponse r = co_await m_s.updater->CheckForUpdates();
    if (m_s.settings) {
        m_s.settings->Set(QString::fromLatin1(kLatestAvailableRemoteVersion), r.LatestVersion);
        m_s.settings->Save();
    }
    const std::pair<bool, bool> prompt = ShowUpdaterPrompt(userInitiated, r.Success, r.UpdateAvailable, m_remembered,
                                                           r.SkipUpdatePromptFrom, r.LatestVersion, m_s.installed);
    Set(m_upToDate, prompt.first, "IsUpToDate");
    Set(m_available, prompt.second, "IsUpdateAvailable");
    if (r.ErrorMessage && r.ErrorMessage != m_lastError) {
        m_lastError = r.ErrorMessage;
        OnPropertyChanged("LastErrorMessage");
    }
    Set(m_checking, false, "CheckingForUpdate");
}

QString UpdaterViewModel::FailureText() const
{
    return QStringLiteral("Bitte senden Sie uns eine E-Mail an ") + m_s.supportAddress;
}

QCoro::Task<void> UpdaterViewModel::InstallUpdate(std::function<void(const QString&)> onFailure,
                                                  std::function<void()> onSuccess)
{
    if (m_installing)
        co_return;
    if (!m_s.updater->CanInstallUpdates()) {
        // A download this build cannot verify is never made: the user gets the published package from the site.
        m_s.logger->LogInformation(QStringLiteral("Updates cannot be verified here; opening the download page"));
        if (m_s.launcher && !m_s.downloadPage.isEmpty()) {
            // Temporaries stay out of co_await expressions: g++ 12 destroys them twice.
            auto opening = m_s.launcher->OpenWebsiteStatic(m_s.downloadPage);
            co_await std::move(opening);
        }
        else if (onFailure)
            onFailure(FailureText());
        co_return;
    }

    m_progress = std::make_shared<ProgressReporter>(m_s.context);
    OnPropertyChanged("InstallProgress");
    if (m_s.analytics && (!m_s.policies || m_s.policies->IsTelemetryEnabled()))
        m_s.analytics->TrackEvent(QStringLiteral("StartedUpdateManually"));
    if (m_lastError) {
        m_lastError.reset();
        OnPropertyChanged("LastErrorMessage");
    }
    QElapsedTimer timer;
    timer.start();
    Set(m_installing, true, "CurrentlyInstalling");
    m_s.logger->LogInformation(QStringLiteral("Update timing: showing the install overlay took {ElapsedMs} ms"),
                               {elapsedMs(timer)});
    m_s.logger->LogInformation(QStringLiteral("Starting to install update"));
    try {
        auto pause = m_s.delay->delay(std::chrono::milliseconds(50));
        co_await std::move(pause);
    } catch (const std::exception&) {
        // The timer went with the application; the install goes on.
    }

    timer.restart();
    bool started = false;
    try {
        auto reinstall = m_s.updater->DoReinstall(m_progress);
        started = co_await std::move(reinstall);
    } catch (const std::exception& e) {
        m_s.logger->LogError(QStringLiteral("Download of update failed."), {}, &e);
    }
    m_s.logger->LogInformation(QStringLiteral("Update timing: DoReinstall took {ElapsedMs} ms in total"),
                               {elapsedMs(timer)});
    if (started) {
        m_s.logger->LogError(QStringLiteral("Successful reinstall started. Terminating app now. See you soon."));
        if (onSuccess)
            onSuccess();
    } else {
        m_s.logger->LogError(QStringLiteral("DoReinstall was not successful."));
        if (onFailure)
            onFailure(FailureText());
    }
    Set(m_installing, false, "CurrentlyInstalling");
}

} // namespace vanrik

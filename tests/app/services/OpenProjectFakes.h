#pragma once

// Stand-ins for what opening a project needs of the page and its neighbours.

#include "app/services/IOverlayHost.h"
#include "utility/ProgressReporter.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IDatabaseCleanupService.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "common/FakeAppSettings.h"

#include <QStringList>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace vanrik::test {

// Records every box; OK/Cancel boxes take their answers from the script (OK when it is empty).
class FakeMessageBox : public IMessageBoxService
{
public:
    struct Box
    {
        QString message;
        QString title;
        bool okCancel = false;
        QString primary;
        QString close;
        bool hideCurrent = false;
        // The window the box was asked for in; none for the default window.
        std::optional<qint64> windowId;
    };
    std::vector<Box> boxes;
    std::deque<MessageBoxResult> answers;
    // Yes/No boxes answer from here; No when it is empty (None stands for a box closed without a choice).
    std::deque<MessageBoxResult> yesNoAnswers;
    // Yes/No/Cancel boxes answer from here; No (the second choice) when it is empty.
    std::deque<MessageBoxResult> yesNoCancelAnswers;
    // Runs while a plain box is shown (the user acts meanwhile).
    std::function<void()> whileShown;

    QCoro::Task<void> Show(QString message, NText title, QVariant, std::optional<qint64> windowId,
                           bool hideCurrent) override
    {
        boxes.push_back({message, title.value_or(QString()), false, {}, {}, hideCurrent, windowId});
        if (whileShown)
            whileShown();
        co_return;
    }
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText primaryText, NText closeText,
                                               QVariant, std::optional<qint64> windowId,
                                               std::optional<MessageBoxStyleOptions>, bool) override
    {
        boxes.push_back({message, title.value_or(QString()), true, primaryText.value_or(QString()),
                         closeText.value_or(QString()), false, windowId});
        MessageBoxResult answer = MessageBoxResult::OK;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNo(QString message, NText title, NText yesText, NText noText, QVariant,
                                            std::optional<qint64> windowId, std::optional<MessageBoxStyleOptions>,
                                            bool) override
    {
        boxes.push_back({message, title.value_or(QString()), false, yesText.value_or(QString()),
                         noText.value_or(QString()), false, windowId});
        MessageBoxResult answer = MessageBoxResult::No;
        if (!yesNoAnswers.empty()) {
            answer = yesNoAnswers.front();
            yesNoAnswers.pop_front();
        }
        co_return answer;
    }
    QCoro::Task<MessageBoxResult> ShowYesNoCancel(QString message, NText title, NText yesText, NText, NText cancelText,
                                                  QVariant, std::optional<qint64> windowId,
                                                  std::optional<MessageBoxStyleOptions>, bool) override
    {
        boxes.push_back({message, title.value_or(QString()), false, yesText.value_or(QString()),
                         cancelText.value_or(QString()), false, windowId});
        MessageBoxResult answer = MessageBoxResult::No;
        if (!yesNoCancelAnswers.empty()) {
            answer = yesNoCancelAnswers.front();
            yesNoCancelAnswers.pop_front();
        }
        co_return answer;
    }
};

class FakeTelemetry : public IVanrikTelemetry
{
public:
    int tracked = 0;
    void TrackException(std::exception_ptr) noexcept override { ++tracked; }
    bool TelemetryDisabled() const override { return false; }
};

class FakeAnalytics : public IVanrikAnalytics
{
public:
    QList<QPair<QString, QMap<QString, QString>>> events;
    QList<QPair<QString, QMap<QString, QString>>> loadTimes;
    QList<std::optional<double>> loadMilliseconds;
    void TrackEvent(const QString& name, const QMap<QString, QString>& data) noexcept override
    {
        events.append({name, data});
    }
    void TrackLoadTime(const QString& name, std::optional<double> time, const QMap<QString, QString>& data) noexcept override
    {
        loadTimes.append({name, data});
        loadMilliseconds.append(time);
    }
};

class FakeExplorer : public IExplorerService
{
public:
    QStringList recent;
    QStringList opened; // the folders asked to be shown
    QCoro::Task<bool> OpenFolder(QString path) override
    {
        opened.append(path);
        co_return true;
    }
    QCoro::Task<void> AddPathToWindowsMostRecent(QString path) override
    {
        recent.append(path);
        co_return;
    }
};

class FakeProjectRepository : public IProjectRepository
{
public:
    std::shared_ptr<vanrik::Project> project = std::make_shared<vanrik::Project>();
    std::shared_ptr<vanrik::Project> Project() const override { return project; }
    void setProject(std::shared_ptr<vanrik::Project> value) override { project = std::move(value); }
    QCoro::Task<void> Initialize(QString, bool isNew, bool isQuillet) override
    {
        if (isNew)
            project->setIsQuilletProject(isQuillet);
        co_return;
    }
    QCoro::Task<QString> BackupDatabase() override { co_return QString(); }
};

// Initialises the project repository like the real restore; the restore runs `onRestore` when set.
class FakeModelInitialization : public IModelInitializationService
{
public:
    explicit FakeModelInitialization(std::shared_ptr<IProjectRepository> projects) : m_projects(std::move(projects)) {}

    int restores = 0;
    std::function<void(std::function<void(double)>&, std::stop_token)> onRestore;
    std::shared_ptr<Floor> floor;
    // What the restore reports as left out of the project.
    ElementsLeftOut leftOut;

    QCoro::Task<void> Initialize(bool isNew, bool isQuillet) override
    {
        auto init = m_projects->Initialize(DetermineRegion(), isNew, isQuillet);
        co_await std::move(init);
    }
    QString DetermineRegion() const override { return QStringLiteral("de-DE"); }
    QCoro::Task<std::shared_ptr<Floor>> RestoreModel(std::function<void(double)> progress, bool,
                                                     std::stop_token cancellation) override
    {
        ++restores;
        if (onRestore)
            onRestore(progress, cancellation);
        if (progress)
            progress(0.9);
        SetLeftOutElements(leftOut);
        std::shared_ptr<Floor> first = floor; // handed out, not moved out
        co_return first;
    }

private:
    std::shared_ptr<IProjectRepository> m_projects;
};

// Records whether the catalogue was asked for; fails with `failure` when set.
class FakeElementConfiguration : public IElementConfigurationService
{
public:
    std::vector<bool> loads;
    std::exception_ptr failure;

    QString GetConfigurationPath(const NText&) const override { return QStringLiteral("config_default.json"); }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool, NText) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> LoadDefaultConfig(bool load, NText, PreferredIcons) override
    {
        loads.push_back(load);
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
};

class FakeProgressBar : public IProgressBar
{
public:
    bool loaded = false;
    bool booster = false;
    std::weak_ptr<std::stop_source> source;
    bool cancellable = false;
    std::shared_ptr<ProgressReporter> progress;
    QList<double> reports;
    ScopedConnection reportConnection;

    bool IsLoaded() const override { return loaded; }
    void SetBoosterMode(bool value) override { booster = value; }
    bool BoosterMode() const override { return booster; }
    void MakeOperationCancellable(std::weak_ptr<std::stop_source> s) override
    {
        source = std::move(s);
        cancellable = true;
    }
    void ClearCancellationSource() override { source.reset(); }
    void SetProgressIndicator(std::shared_ptr<ProgressReporter> p) override
    {
        progress = std::move(p);
        reportConnection = progress->ProgressChanged.connect([this](double v) { reports.append(v); });
    }
    // The user presses the cancel button.
    void PressCancel()
    {
        if (auto s = source.lock())
            s->request_stop();
    }
    void ShowNow()
    {
        loaded = true;
        Loaded.emit();
    }
};

class FakePopup : public IModalPopup
{
public:
    bool disableClosing = false;
    void SetDisableClosing(bool value) override { disableClosing = value; }
    bool DisableClosing() const override { return disableClosing; }
};

class FakeOverlayHost : public IOverlayHost
{
public:
    std::shared_ptr<FakeProgressBar> bar;
    std::vector<std::shared_ptr<FakePopup>> popups;
    QStringList titles;
    int removals = 0;

    std::shared_ptr<IProgressBar> CreateProgressBar() override
    {
        bar = std::make_shared<FakeProgressBar>();
        return bar;
    }
    std::shared_ptr<IModalPopup> AddFixedSizeOverlay(std::shared_ptr<IProgressBar>, const QString& title) override
    {
        titles.append(title);
        popups.push_back(std::make_shared<FakePopup>());
        return popups.back();
    }
    void RemoveAllOverlays() override { ++removals; }
};

class FakeCleanupJob : public IDatabaseCleanupService
{
public:
    QList<int> runs;
    QCoro::Task<int> DeleteOldItemsAsync(int days) override
    {
        runs.append(days);
        co_return 0;
    }
    QString Name() const override { return QStringLiteral("FakeCleanupJob"); }
};

} // namespace vanrik::test

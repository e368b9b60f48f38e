#pragma once

#include "data/service/DirectlyOpenProjectResult.h"
#include "app/services/IOverlayHost.h"
#include "data/viewmodel/project/IVisualModel.h"
#include "data/service/OpenProjectMessage.h"
#include "app/services/PhaseDurations.h"
#include "utility/ProgressReporter.h"
#include "data/config/PreferredIcons.h"
#include "utility/ILogger.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vanrik {

class SQLiteException;

class DatabaseCleanupRunner;
class IAppSettings;
class IContext;
class IElementConfigurationService;
class IExplorerService;
class IMessageBoxService;
class IModelInitializationService;
class IProjectRepository;
class IVanrikAnalytics;
class IVanrikTelemetry;
class ProjectDatabase;

// What the project page hands to the open. Everything belongs to the open project's scope except the
// message boxes, settings, telemetry and analytics, which live for the process.
struct ProjectOpenDependencies
{
    // Configured and initialised by the open.
    std::shared_ptr<ProjectDatabase> database;
    // May be empty: the open then fails with "injectedModel is null" once the database is ready.
    std::shared_ptr<IVisualModel> visualModel;
    // May be empty: the first message then fails with "MessageBoxService not set when fatal error occurred".
    std::shared_ptr<IMessageBoxService> messageBox;
    std::shared_ptr<IExplorerService> explorer;
    // Crash reporting of unexpected SQLite failures; may be empty.
    std::shared_ptr<IVanrikTelemetry> telemetry;
    // The database's usage events and the load-time event; may be empty.
    std::shared_ptr<IVanrikAnalytics> analytics;
    std::shared_ptr<IModelInitializationService> modelInitialization;
    std::shared_ptr<IProjectRepository> projectRepository;
    std::shared_ptr<IElementConfigurationService> elementConfiguration;
    // The page's panel for in-window pop-ups; makes the progress bar.
    std::shared_ptr<IOverlayHost> overlays;
    // Needed only by OpenProject (after a successful open); missing there: InvalidOperationError.
    std::shared_ptr<DatabaseCleanupRunner> cleanup;
    std::shared_ptr<IAppSettings> settings;
    // The page's logger; empty logs nothing.
    std::shared_ptr<ILogger> logger;
    // The user-interface thread, to which progress reports from workers are posted; may be empty.
    std::shared_ptr<IContext> context;
    // Binds the restored model to the page; may be empty.
    std::function<void(const std::shared_ptr<IVisualModel>&)> setModel;
};

// Opens (or creates) one project for the project page: shows the progress pop-up, configures and initialises the
// project file, restores the model into the repositories, gives a project without element types the catalogue's
// types, and binds the model to the page. Every expected failure ends in exactly one message to the user and a
// result that tells the caller whether to try again. Runs on the user-interface thread; one open at a time.
class ProjectOpenService
{
public:
    static constexpr const char* LogOpenProjectPhase = "LogOpenProjectPhase";
    static constexpr const char* LogOpenProjectComplete = "LogOpenProjectComplete";

    explicit ProjectOpenService(ProjectOpenDependencies dependencies);
    ~ProjectOpenService();

    QCoro::Task<DirectlyOpenProjectResult> DirectlyOpenProject(QString path, bool readOnly, bool createNew,
                                                               PreferredIcons preferredIcons, bool quillet,
                                                               bool skipUnsupportedClientCheck);

    // The page's part around the open: runs it with the message's fields, writes the outcome into its Result and,
    // after a successful open, purges old soft-deleted data, records the recent project and reports the load
    // time. The message must outlive the returned task.
    QCoro::Task<DirectlyOpenProjectResult> OpenProject(OpenProjectMessage& message);

    // Stores the time since the previous lap under the phase name and logs it.
    void Lap(const QString& phase);
    // Logs the failure at Critical and shows the message (OK only); completes when the user closed it.
    QCoro::Task<void> FatalErrorLoadingProject(std::exception_ptr failure, QString message, QString title);

    const PhaseDurations& Phases() const { return m_phases; }
    // The progress bar of the open in progress (empty before and after a successful open).
    const std::shared_ptr<IProgressBar>& ProgressBar() const { return m_progressBar; }
    bool InViewerMode() const { return m_inViewerMode; }
    bool FileIsReadOnly() const { return m_fileIsReadOnly; }

    // What stands in for the read-only attribute: the file's owner may not write it, or the current user may not
    // (File); else the same of its folder, where nothing can then be made beside the file (Folder).
    enum class ReadOnlyPlace { None, File, Folder };
    static ReadOnlyPlace ReadOnlyPlaceOf(const QString& path);

private:
    QCoro::Task<DirectlyOpenProjectResult> RunOpen(QString path, bool readOnly, bool createNew,
                                                   PreferredIcons preferredIcons, bool quillet, bool skipCheck,
                                                   std::shared_ptr<std::stop_source> cancellation);
    QCoro::Task<DirectlyOpenProjectResult> HandleDatabaseFailure(std::exception_ptr failure);
    QCoro::Task<DirectlyOpenProjectResult> HandleConfigurationFailure(std::exception_ptr failure);
    QCoro::Task<DirectlyOpenProjectResult> HandleRestoreFailure(std::exception_ptr failure);
    // The damaged-file message, naming the backup the failure names or else the newest one beside the file.
    QString DamagedFileMessage(const std::exception_ptr& failure) const;
    IMessageBoxService& RequireMessageBox() const;
    QCoro::Task<void> ShowMessage(QString message, QString title);
    // Tells the user that the file refused a write ("file is read-only").
    std::function<void()> ReadOnlyErrorCallback() const;
    // Tells the user why the file refused any other write (its SQLite cause) and logs it; the failure then passes
    // on as reported, and the program goes on with the model as the file holds it.
    std::function<void(const SQLiteException&)> QueryErrorCallback() const;
    // The project lacks sensor or actuator types (a new file, one from before types were stored, or one whose
    // first open stopped before they were added).
    bool ElementTypesMissing() const;
    void RemoveProgressPopup();
    qint64 ElapsedMilliseconds() const;

    ProjectOpenDependencies m_deps;
    std::shared_ptr<ILogger> m_logger;
    PhaseDurations m_phases;
    std::shared_ptr<IProgressBar> m_progressBar;
    std::optional<QElapsedTimer> m_stopwatch;
    qint64 m_previousLapMs = 0;
    bool m_inViewerMode = true;
    bool m_fileIsReadOnly = true;
    // The path the open was asked for.
    QString m_openedPath;
    ScopedConnection m_loadedConnection;
};

} // namespace vanrik

#include "app/services/ProjectOpenService.h"

#include "app/services/WriteFailureCause.h"
#include "app/navigation/IWindowIdAware.h"
#include "data/config/MissingFileError.h"
#include "data/config/UnauthorizedAccessError.h"
#include "data/database/ProjectDatabase.h"
#include "data/database/ProjectFileErrors.h"
#include "data/model/CommonStringFormatters.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/DatabaseCleanupRunner.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IExplorerService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "sqlite/DatabaseErrors.h"
#include "sqlite/SQLiteApi.h"
#include "sqlite/SQLiteException.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/HardDriveHelper.h"

#include <QApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <limits>

namespace vanrik {

namespace {

// The settings write the entry through to the disk, which the window does not wait for. Out of the coroutine: the
// compiler mishandles lambdas with captured values in coroutine frames.
QFuture<void> addRecentOnWorker(std::shared_ptr<IAppSettings> settings, QString path)
{
    return QtConcurrent::run([settings = std::move(settings), path = std::move(path)] { settings->AddRecentProject(path); });
}

// The file was found but is no SQLite database.
constexpr int kNotADatabase = 26;

QString text(const char16_t* key)
{
    return Resources::Text(QStringView(key));
}

// The title of the failures that end an open, in the program's language.
QString errorTitle()
{
    return text(u"ProjectOpenService_ErrorTitle");
}

// What the planner is told about stored elements the open could not load: how many, and why.
QString leftOutMessage(const ElementsLeftOut& leftOut)
{
    QStringList lines{CommonStringFormatters::FormatComposite(text(u"Visual_ElementsLeftOut"),
                                                              {QString::number(leftOut.Total())})};
    if (leftOut.TypeMissing > 0)
        lines.append(CommonStringFormatters::FormatComposite(text(u"Visual_ElementsLeftOutTypeMissing"),
                                                             {QString::number(leftOut.TypeMissing)}));
    if (leftOut.Unreadable > 0)
        lines.append(CommonStringFormatters::FormatComposite(text(u"Visual_ElementsLeftOutUnreadable"),
                                                             {QString::number(leftOut.Unreadable)}));
    return lines.join(u'\n');
}

// Runs the handler with the failure as a std::exception, for log entries that carry it.
template <typename F>
void withException(const std::exception_ptr& failure, F&& handler)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        handler(&e);
    } catch (...) {
        handler(nullptr);
    }
}

enum class DatabaseFailure {
    Unsupported,
    Locked,
    NewerVersion,
    NotADatabase,
    OtherSQLite,
    MigrationNotPossible,
    FileNotFound,
    UnsupportedFeatures,
    Corrupt,
    // Another failure the file's content or its surroundings caused: told like an SQLite failure.
    OtherFileFailure,
    Unexpected,
};

// SQLite read a page that is not what it wrote (a file cut short, overwritten in part).
bool isCorruption(const SQLiteException& e)
{
    return e.SubType() == SQLiteExceptionSubType::SQLITE_CORRUPT || (e.SqlLiteErrorCode() & 0xff) == kSQLiteCorruptCode;
}

DatabaseFailure classifyDatabaseFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseModifiedWithUnsupportedException&) {
        return DatabaseFailure::Unsupported;
    } catch (const DatabaseFileLockedException&) {
        return DatabaseFailure::Locked;
    } catch (const DatabaseModifiedByNewerVersionException&) {
        return DatabaseFailure::NewerVersion;
    } catch (const NotAProjectFileException&) {
        return DatabaseFailure::NotADatabase;
    } catch (const SQLiteException& e) {
        if (e.SubType() == SQLiteExceptionSubType::SQLITE_GENERAL && e.SqlLiteErrorCode() == kNotADatabase)
            return DatabaseFailure::NotADatabase;
        if (isCorruption(e))
            return DatabaseFailure::Corrupt;
        return DatabaseFailure::OtherSQLite;
    } catch (const ProjectFileDamagedException&) {
        return DatabaseFailure::Corrupt;
    } catch (const MigrationsNotPossibleBecauseReadOnlyException&) {
        return DatabaseFailure::MigrationNotPossible;
    } catch (const FileNotFoundError&) {
        return DatabaseFailure::FileNotFound;
    } catch (const DatabaseContainsUnsupportedFeaturesException&) {
        return DatabaseFailure::UnsupportedFeatures;
    } catch (const CorruptDatabaseFileException&) {
        return DatabaseFailure::Corrupt;
    } catch (const VanrikError&) {
        return DatabaseFailure::OtherFileFailure;
    } catch (...) {
        return DatabaseFailure::Unexpected;
    }
}

enum class ConfigurationFailure { AccessDenied, NotFound, OtherIO, Unexpected };

ConfigurationFailure classifyConfigurationFailure(const std::exception_ptr& failure, QString& missingFile)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnauthorizedAccessError&) {
        return ConfigurationFailure::AccessDenied;
    } catch (const MissingFileError& e) {
        missingFile = e.fileName();
        return ConfigurationFailure::NotFound;
    } catch (const FileNotFoundError&) {
        return ConfigurationFailure::NotFound;
    } catch (const IOError&) {
        return ConfigurationFailure::OtherIO;
    } catch (...) {
        return ConfigurationFailure::Unexpected;
    }
}

enum class RestoreFailure { Cancelled, Corrupt, SQLite, OtherFileFailure, Unexpected };

RestoreFailure classifyRestoreFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledError&) {
        return RestoreFailure::Cancelled;
    } catch (const SQLiteException& e) {
        return isCorruption(e) ? RestoreFailure::Corrupt : RestoreFailure::SQLite;
    } catch (const VanrikError&) {
        // Content the restore could not make sense of: the open says so rather than ending the program.
        return RestoreFailure::OtherFileFailure;
    } catch (...) {
        return RestoreFailure::Unexpected;
    }
}

// The open-error text, with the cause when the surroundings of the file caused the failure (a full disk, a disk
// error, a file or folder that cannot be written), since the user can mend those.
QString openErrorMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SQLiteException& e) {
        const int code = e.ResultCode();
        switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
            return text(u"Visual_OpenErrorWithCause").replace(QStringLiteral("{0}"), WriteFailureCause::Text(code));
        default:
            break;
        }
    } catch (...) {
    }
    return text(u"Visual_OpenError");
}

} // namespace

ProjectOpenService::ProjectOpenService(ProjectOpenDependencies dependencies)
    : m_deps(std::move(dependencies)), m_logger(m_deps.logger ? m_deps.logger : nullLogger())
{
    if (!m_deps.database)
        throw ArgumentNullError(QStringLiteral("database"));
    if (!m_deps.explorer)
        throw ArgumentNullError(QStringLiteral("explorer"));
    if (!m_deps.modelInitialization)
        throw ArgumentNullError(QStringLiteral("modelInitialization"));
    if (!m_deps.projectRepository)
        throw ArgumentNullError(QStringLiteral("projectRepository"));
    if (!m_deps.elementConfiguration)
        throw ArgumentNullError(QStringLiteral("elementConfiguration"));
    if (!m_deps.overlays)
        throw ArgumentNullError(QStringLiteral("overlays"));
}

ProjectOpenService::~ProjectOpenService() = default;

ProjectOpenService::ReadOnlyPlace ProjectOpenService::ReadOnlyPlaceOf(const QString& path)
{
    // The owner's write bit stands in for the attribute; access() alone would let root write anything. The folder
    // counts as well: the lock file and the journal of every write are made there.
    const auto readOnly = [](const QFileInfo& info) {
        return !info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner);
    };
    const QFileInfo info(path);
    if (readOnly(info))
        return ReadOnlyPlace::File;
    if (readOnly(QFileInfo(info.absolutePath())))
        return ReadOnlyPlace::Folder;
    return ReadOnlyPlace::None;
}

qint64 ProjectOpenService::ElapsedMilliseconds() const
{
    if (!m_stopwatch)
        return 0;
    const qint64 nanoseconds = m_stopwatch->nsecsElapsed();
    const qint64 ticks = nanoseconds / 100; // cannot overflow: the nanoseconds already fit
    return ticks / 10000;
}

void ProjectOpenService::Lap(const QString& phase)
{
    const qint64 now = ElapsedMilliseconds();
    const qint64 elapsed = now - m_previousLapMs;
    m_previousLapMs = now;
    m_phases.Set(phase, QString::number(elapsed));
    if (m_logger->IsEnabled(LogLevel::Debug))
        m_logger->Log(LogLevel::Debug, QLatin1String(LogOpenProjectPhase),
                      QStringLiteral("OpenProject phase '{Phase}' took {ElapsedMs}ms"), {phase, elapsed}, nullptr);
}

IMessageBoxService& ProjectOpenService::RequireMessageBox() const
{
    if (!m_deps.messageBox)
        throw InvalidOperationError(QStringLiteral("MessageBoxService not set when fatal error occurred"));
    return *m_deps.messageBox;
}

QCoro::Task<void> ProjectOpenService::ShowMessage(QString message, QString title)
{
    auto show = RequireMessageBox().Show(std::move(message), std::move(title));
    co_await std::move(show);
}

QCoro::Task<void> ProjectOpenService::FatalErrorLoadingProject(std::exception_ptr failure, QString message,
                                                               QString title)
{
    withException(failure, [&](const std::exception* e) {
        m_logger->LogCritical(QStringLiteral("Fatal error while loading project: {Message}"), {message}, e);
    });
    co_await ShowMessage(std::move(message), std::move(title));
}

std::function<void()> ProjectOpenService::ReadOnlyErrorCallback() const
{
    // The database keeps the callback for as long as it is open, which may outlast this service.
    std::weak_ptr<IMessageBoxService> weakBoxes = m_deps.messageBox;
    return [weakBoxes] {
        // Called from inside a failing statement: the message is shown without holding the statement up.
        const auto boxes = weakBoxes.lock();
        if (!boxes)
            return;
        QString message = text(u"Visual_FileReadOnly_Message");
        message.replace(QStringLiteral("{0}"), QStringLiteral("vanrik"));
        // Each refused write asks again: the newest message replaces the one still open, over the window the
        // user works in.
        fireAndForget(boxes->Show(message, text(u"Visual_FileReadOnly_Title"), {},
                                  NearestWindowId(QApplication::focusWidget()), true));
    };
}

std::function<void(const SQLiteException&)> ProjectOpenService::QueryErrorCallback() const
{
    std::weak_ptr<IMessageBoxService> weakBoxes = m_deps.messageBox;
    std::weak_ptr<ILogger> weakLogger = m_logger;
    std::weak_ptr<ProjectDatabase> weakDatabase = m_deps.database;
    return [weakBoxes, weakLogger, weakDatabase](const SQLiteException& failure) {
        if (const auto logger = weakLogger.lock())
            logger->LogError(QStringLiteral("Writing to the project file failed: {Message}"), {failure.toString()});
        const auto boxes = weakBoxes.lock();
        if (!boxes)
            return;
        // SQLite names what it met ("disk I/O error", "readonly database"); the file system knows why.
        QString cause = WriteFailureCause::Text(failure);
        if (const auto database = weakDatabase.lock()) {
            switch (database->DiagnoseWriteFailure()) {
            case ProjectDatabase::WriteFailureCause::FileGone:
                cause = text(u"Visual_FileWriteError_FileGone");
                break;
            case ProjectDatabase::WriteFailureCause::FolderReadOnly:
                cause = text(u"Visual_FileWriteError_FolderReadOnly");
                break;
            case ProjectDatabase::WriteFailureCause::Other:
                break;
            }
        }
        QString message = text(u"Visual_FileWriteError_Message");
        message.replace(QStringLiteral("{0}"), cause);
        // Over the window where the change was made, which holds the focus while it is written.
        fireAndForget(boxes->Show(message, text(u"Visual_FileWriteError_Title"), QVariant(),
                                  NearestWindowId(QApplication::focusWidget()), true));
    };
}

bool ProjectOpenService::ElementTypesMissing() const
{
    return m_deps.database->ExecuteCountQuery(QStringLiteral(
               "SELECT NOT EXISTS (SELECT 1 FROM SensorTypes) OR NOT EXISTS (SELECT 1 FROM Actortypes);"))
        != 0;
}

QCoro::Task<DirectlyOpenProjectResult> ProjectOpenService::DirectlyOpenProject(QString path, bool readOnly,
                                                                               bool createNew,
                                                                               PreferredIcons preferredIcons,
                                                                               bool quillet,
                                                                               bool skipUnsupportedClientCheck)
{
    m_logger->LogInformation(QStringLiteral("Visual.DirectlyOpenProject"));
    auto cancellation = std::make_shared<std::stop_source>();
    // The source ends with the operation on every path; a cancel button that outlives it does nothing.
    struct ReleaseSource
    {
        std::shared_ptr<std::stop_source>& source;
        ~ReleaseSource() { source.reset(); }
    } release{cancellation};
    auto open = RunOpen(std::move(path), readOnly, createNew, preferredIcons, quillet, skipUnsupportedClientCheck,
                        cancellation);
    co_return co_await std::move(open);
}

QCoro::Task<DirectlyOpenProjectResult> ProjectOpenService::RunOpen(QString path, bool readOnly, bool createNew,
                                                                   PreferredIcons preferredIcons, bool quillet,
                                                                   bool skipCheck,
                                                                   std::shared_ptr<std::stop_source> cancellation)
{
    const std::stop_token token = cancellation->get_token();

    auto bar = m_deps.overlays->CreateProgressBar();
    bar->SetBoosterMode(true);
    m_progressBar = bar;
    // Creating a file cannot be stopped halfway.
    if (!createNew)
        bar->MakeOperationCancellable(cancellation);
    auto progress = std::make_shared<ProgressReporter>(m_deps.context);
    bar->SetProgressIndicator(progress);
    progress->Report(0.05);

    if (auto popup = m_deps.overlays->AddFixedSizeOverlay(bar, QString()))
        popup->SetDisableClosing(true);

    m_inViewerMode = readOnly;
    m_fileIsReadOnly = readOnly;

    // A Quillet project uses the international pictograms only.
    if (quillet && preferredIcons == PreferredIcons::Swiss) {
        co_await ShowMessage(text(u"Visual_QuilletOnlyISO"), text(u"Visual_QuilletOnlyISOTitle"));
        co_return DirectlyOpenProjectResult::Failed();
    }

    m_stopwatch.emplace();
    m_stopwatch->start();
    m_phases.Clear();
    m_previousLapMs = 0;

    // A file that a new project replaces is not opened; its attribute does not matter.
    if (const ReadOnlyPlace place = createNew || !QFileInfo::exists(path) ? ReadOnlyPlace::None : ReadOnlyPlaceOf(path);
        place != ReadOnlyPlace::None) {
        m_inViewerMode = true;
        m_fileIsReadOnly = true;
        if (place == ReadOnlyPlace::File)
            co_await ShowMessage(text(u"Visual_FileReadOnly"), text(u"Visual_FileReadOnlyTitle"));
        else
            co_await ShowMessage(text(u"Visual_FolderReadOnly"), text(u"Visual_FolderReadOnlyTitle"));
    }

    ProjectDatabase& database = *m_deps.database;
    m_openedPath = path;
    std::weak_ptr<IVanrikAnalytics> analytics = m_deps.analytics;
    database.Configure(path, true, -1, m_fileIsReadOnly, false, createNew,
                       [analytics](const QString& name, const QMap<QString, QString>& data) {
                           if (auto a = analytics.lock())
                               a->TrackEvent(name, data);
                       },
                       QStringLiteral(".vanrik"), {QStringLiteral(".vanrik"), QStringLiteral(".vanrik-quillet")});

    int storedVersion = 0;
    bool cancelled = false;
    std::exception_ptr failure;
    try {
        database.setViewerProjectsFolder(ProjectDatabase::DefaultViewerProjectsFolder());
        if (token.stop_requested()) {
            cancelled = true;
        } else {
            auto initialize = database.Initialize(false, skipCheck, ReadOnlyErrorCallback());
            storedVersion = co_await std::move(initialize);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return co_await HandleDatabaseFailure(failure);
    if (cancelled)
        co_return DirectlyOpenProjectResult::Failed();
    Lap(QStringLiteral("DatabaseInitialize"));

    auto addRecent = m_deps.explorer->AddPathToWindowsMostRecent(path);
    co_await std::move(addRecent);

    const bool isNew = storedVersion == 0;
    if (!m_deps.visualModel)
        throw InvalidOperationError(QStringLiteral("injectedModel is null"));
    if (token.stop_requested())
        co_return DirectlyOpenProjectResult::Failed();
    // These read the file too: a damaged one (a table missing) gets the open-error box like any other.
    bool needsCatalogue = false;
    try {
        // The file decides, not its version: new files and files from before types were stored have empty type
        // tables anyway, and a first open that stopped half-way left a kind of types missing. The catalogue
        // service adds only the kinds the file lacks (its identifiers are unique).
        needsCatalogue = ElementTypesMissing();
        auto initializeModel = m_deps.modelInitialization->Initialize(isNew, quillet);
        co_await std::move(initializeModel);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return co_await HandleDatabaseFailure(failure);
    Lap(QStringLiteral("ModelInitialize"));

    const auto project = m_deps.projectRepository->Project();
    const bool isQuilletProject = project && project->IsQuilletProject();
    if (isQuilletProject && !quillet) {
        co_await FatalErrorLoadingProject(
            std::make_exception_ptr(InvalidOperationError(QStringLiteral("Can not load QuilletProject as a regular project."))),
            text(u"Visual_QuilletFileWrongType"), text(u"Visual_WrongProjectTypeTitle"));
        co_return DirectlyOpenProjectResult::Failed();
    }
    if (quillet && !isQuilletProject) {
        co_await FatalErrorLoadingProject(
            std::make_exception_ptr(InvalidOperationError(QStringLiteral("Can not load a regular project as a quillet project."))),
            text(u"Visual_RegularFileWrongType"), text(u"Visual_WrongProjectTypeTitle"));
        co_return DirectlyOpenProjectResult::Failed();
    }

    m_deps.visualModel->Initialize(m_inViewerMode, database.Name(), m_fileIsReadOnly, quillet);
    if (token.stop_requested())
        co_return DirectlyOpenProjectResult::Failed();

    try {
        auto load = m_deps.elementConfiguration->LoadDefaultConfig(needsCatalogue, std::nullopt, preferredIcons);
        co_await std::move(load);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return co_await HandleConfigurationFailure(failure);
    Lap(QStringLiteral("LoadDefaultConfig"));
    progress->Report(0.1);
    if (token.stop_requested())
        co_return DirectlyOpenProjectResult::Failed();

    try {
        auto restore = m_deps.visualModel->RestoreModel(progress->AsFunction(), isNew, token);
        co_await std::move(restore);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return co_await HandleRestoreFailure(failure);
    Lap(QStringLiteral("RestoreModel"));

    if (token.stop_requested())
        co_return DirectlyOpenProjectResult::Failed();
    // Only a new project that is complete takes the place of the file it replaces.
    try {
        auto complete = database.CompleteCreation();
        co_await std::move(complete);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await FatalErrorLoadingProject(failure, text(u"Visual_OpenError"), text(u"Visual_OpenErrorTitle"));
        co_return DirectlyOpenProjectResult::Failed();
    }
    if (m_deps.setModel)
        m_deps.setModel(m_deps.visualModel);
    m_logger->LogInformation(QStringLiteral("SetModel in OpenProject has finished"));
    Lap(QStringLiteral("SetModel"));

    const qint64 nanoseconds = m_stopwatch->nsecsElapsed();
    const qint64 totalMs = ElapsedMilliseconds();
    m_stopwatch.reset();
    m_deps.visualModel->SetLoadTime(TickDuration(nanoseconds / 100));
    if (m_logger->IsEnabled(LogLevel::Information)) {
        QStringList phases;
        for (const auto& [name, ms] : m_phases.Entries())
            phases.append(name + u'=' + ms + QStringLiteral("ms"));
        m_logger->Log(LogLevel::Information, QLatin1String(LogOpenProjectComplete),
                      QStringLiteral("OpenProject completed in {TotalMs}ms ({Phases})"),
                      {totalMs, phases.join(QStringLiteral(", "))}, nullptr);
    }

    // From now on a failed write is the user's to know, not the open's.
    database.setQueryErrorCallback(QueryErrorCallback());
    RemoveProgressPopup();
    m_logger->LogDebug(QStringLiteral("Project loaded in Visual"));
    // The project opens with what could be read; the planner learns once what is missing from it.
    if (const ElementsLeftOut leftOut = m_deps.modelInitialization->LeftOutElements(); leftOut.Total() > 0) {
        m_logger->LogWarning(QStringLiteral("{Count} plan elements were left out of the open"), {leftOut.Total()});
        if (m_deps.messageBox)
            co_await ShowMessage(leftOutMessage(leftOut), text(u"Visual_ElementsLeftOutTitle"));
    }
    co_return DirectlyOpenProjectResult::Opened();
}

void ProjectOpenService::RemoveProgressPopup()
{
    const auto bar = m_progressBar;
    if (bar && !bar->IsLoaded()) {
        // The pop-up may appear only after the open finished; it is closed again as soon as it does.
        std::weak_ptr<IProgressBar> weakBar = bar;
        std::weak_ptr<IOverlayHost> overlays = m_deps.overlays;
        std::weak_ptr<ILogger> logger = m_logger;
        m_loadedConnection = bar->Loaded.connect([weakBar, overlays, logger] {
            if (auto b = weakBar.lock())
                b->ClearCancellationSource();
            if (auto o = overlays.lock())
                o->RemoveAllOverlays();
            if (auto l = logger.lock())
                l->LogDebug(QStringLiteral("Progressbar removed via loaded event."));
        });
        m_logger->LogDebug(QStringLiteral("Adding progressbar loaded event to remove async"));
    }
    if (bar)
        bar->ClearCancellationSource();
    m_deps.overlays->RemoveAllOverlays();
    m_progressBar.reset();
}

QCoro::Task<DirectlyOpenProjectResult> ProjectOpenService::HandleDatabaseFailure(std::exception_ptr failure)
{
    switch (classifyDatabaseFailure(failure)) {
    case DatabaseFailure::Unsupported: {
        auto ask = RequireMessageBox().ShowOkCancel(text(u"Visual_UnsupportedChanges"),
                                                    text(u"Visual_UnsupportedChangesTitle"),
                                                    text(u"Visual_ContinueButton"), text(u"Visual_BackButton"));
        const MessageBoxResult answer = co_await std::move(ask);
        if (answer == MessageBoxResult::OK)
            co_return DirectlyOpenProjectResult{false, true, true};
        co_return DirectlyOpenProjectResult::Failed();
    }
    case DatabaseFailure::Locked: {
        auto ask = RequireMessageBox().ShowOkCancel(text(u"Visual_ProjectLocked"), text(u"Visual_ProjectLockedTitle"),
                                                    text(u"Visual_UnlockButton"), text(u"Visual_BackButton"));
        const MessageBoxResult answer = co_await std::move(ask);
        if (answer != MessageBoxResult::OK)
            co_return DirectlyOpenProjectResult::Failed();
        if (m_deps.database->DeleteLockFile()) {
            co_await ShowMessage(text(u"Visual_ProjectUnlocked"), text(u"Visual_ProjectUnlockedTitle"));
            co_return DirectlyOpenProjectResult{false, true, false};
        }
        co_await ShowMessage(text(u"Visual_UnlockError"), text(u"Visual_UnlockErrorTitle"));
        co_return DirectlyOpenProjectResult::Failed();
    }
    case DatabaseFailure::NewerVersion:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_DatabaseNewerVersion"), errorTitle());
        break;
    case DatabaseFailure::NotADatabase:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_DatabaseGeneralError"), errorTitle());
        break;
    case DatabaseFailure::OtherSQLite:
        if (m_deps.telemetry)
            m_deps.telemetry->TrackException(failure);
        co_await FatalErrorLoadingProject(failure, openErrorMessage(failure), text(u"Visual_OpenErrorTitle"));
        break;
    case DatabaseFailure::MigrationNotPossible:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_DatabaseMigrationNotPossible"), errorTitle());
        break;
    case DatabaseFailure::FileNotFound:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_DatabaseFileNotFound"), errorTitle());
        break;
    case DatabaseFailure::UnsupportedFeatures:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_DatabaseContainsUnsupportedFeatures"),
                                          errorTitle());
        break;
    case DatabaseFailure::Corrupt:
        co_await FatalErrorLoadingProject(failure, DamagedFileMessage(failure), text(u"Visual_CorruptFileTitle"));
        break;
    case DatabaseFailure::OtherFileFailure:
        if (m_deps.telemetry)
            m_deps.telemetry->TrackException(failure);
        co_await FatalErrorLoadingProject(failure, text(u"Visual_OpenError"), text(u"Visual_OpenErrorTitle"));
        break;
    case DatabaseFailure::Unexpected:
        std::rethrow_exception(failure);
    }
    co_return DirectlyOpenProjectResult::Failed();
}

QString ProjectOpenService::DamagedFileMessage(const std::exception_ptr& failure) const
{
    QString backup;
    try {
        std::rethrow_exception(failure);
    } catch (const ProjectFileDamagedException& e) {
        backup = e.BackupPath();
    } catch (...) {
    }
    if (backup.isEmpty() && !m_openedPath.isEmpty())
        backup = m_deps.database->NewestBackupOf(m_openedPath);
    if (backup.isEmpty())
        return text(u"Visual_CorruptFile");
    QString message = text(u"Visual_CorruptFileWithBackup");
    message.replace(QStringLiteral("{0}"), QDir::toNativeSeparators(backup));
    return message;
}

QCoro::Task<DirectlyOpenProjectResult> ProjectOpenService::HandleConfigurationFailure(std::exception_ptr failure)
{
    QString missingFile;
    switch (classifyConfigurationFailure(failure, missingFile)) {
    case ConfigurationFailure::AccessDenied:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_ConfigAccessDenied"), errorTitle());
        break;
    case ConfigurationFailure::NotFound:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_ConfigNotFound") + missingFile, errorTitle());
        break;
    case ConfigurationFailure::OtherIO:
        co_await FatalErrorLoadingProject(failure, text(u"Visual_ConfigGeneralError"), errorTitle());
        break;
    case ConfigurationFailure::Unexpected:
        std::rethrow_exception(failure);
    }
    co_return DirectlyOpenProjectResult::Failed();
}

QCoro::Task<DirectlyOpenProjectResult> ProjectOpenService::HandleRestoreFailure(std::exception_ptr failure)
{
    switch (classifyRestoreFailure(failure)) {
    case RestoreFailure::Cancelled:
        break;
    case RestoreFailure::Corrupt:
        co_await FatalErrorLoadingProject(failure, DamagedFileMessage(failure), text(u"Visual_CorruptFileTitle"));
        break;
    case RestoreFailure::SQLite:
    case RestoreFailure::OtherFileFailure:
        if (m_deps.telemetry)
            m_deps.telemetry->TrackException(failure);
        co_await FatalErrorLoadingProject(failure, text(u"Visual_OpenError"), text(u"Visual_OpenErrorTitle"));
        break;
    case RestoreFailure::Unexpected:
        std::rethrow_exception(failure);
    }
    co_return DirectlyOpenProjectResult::Failed();
}

QCoro::Task<DirectlyOpenProjectResult> ProjectOpenService::OpenProject(OpenProjectMessage& message)
{
    auto open = DirectlyOpenProject(message.Path, message.ReadOnly, message.CreateNew, message.PreferredIcons,
                                    message.Quillet, message.SkipUnsupportedClientCheck);
    const DirectlyOpenProjectResult result = co_await std::move(open);
    message.Result = result;
    if (!result.Success)
        co_return result;

    if (!m_deps.cleanup)
        throw InvalidOperationError(QStringLiteral("No clean-up runner for the open project"));
    if (!m_deps.settings)
        throw InvalidOperationError(QStringLiteral("No settings to record the recent project in"));
    // A viewer or read-only open writes nothing to the file; its deletes would only fail.
    if (!m_inViewerMode && !m_fileIsReadOnly && !m_deps.database->ReadOnly()) {
        auto purge = m_deps.cleanup->RunAll(30);
        co_await std::move(purge);
    }
    co_await addRecentOnWorker(m_deps.settings, message.Path);

    if (m_deps.analytics) {
        QMap<QString, QString> data;
        data.insert(QStringLiteral("InViewerMode"), m_inViewerMode ? QStringLiteral("true") : QStringLiteral("false"));
        const auto loadTime = m_deps.visualModel ? m_deps.visualModel->LoadTime() : std::nullopt;
        data.insert(QStringLiteral("LoadTime"),
                    loadTime ? DotNetFormat::formatTimeSpan(loadTime->count()) : QStringLiteral("unknown"));
        data.insert(QStringLiteral("DriveType"), HardDriveHelper::IsOnNetworkDrive(message.Path));
        for (const auto& [name, ms] : m_phases.Entries())
            data.insert(QStringLiteral("Phase_") + name + QStringLiteral("Ms"), ms);
        m_deps.analytics->TrackLoadTime(QStringLiteral("ProjectLoaded"),
                                        loadTime ? std::optional<double>(std::chrono::duration<double, std::milli>(*loadTime).count())
                                                 : std::nullopt,
                                        data);
    }
    co_return result;
}

} // namespace vanrik

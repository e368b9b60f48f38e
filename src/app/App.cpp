#include "app/App.h"

#include "app/AppInstanceHelper.h"
#include "app/converters/ImageResourceHelper.h"
#include "app/AppServices.h"
#include "data/service/IDeviceDetailsProvider.h"
#include "utility/IContext.h"
#include "app/RunningMutex.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "app/devtools/DocumentationServices.h"
#include "app/logging/FileLoggerProvider.h"
#include "app/logging/ILoggerProvider.h"
#include "app/account/AccountServices.h"
#include "app/services/ICrashReportingClient.h"
#include "app/services/ProjectServices.h"
#include "platform/UnpackagedStateSaver.h"
#include "app/floors/FloorEditingServices.h"
#include "app/import/ImportServices.h"
#include "app/comments/CommentsServices.h"
#include "app/devtools/TestDataServices.h"
#include "app/export/ExportPagesServices.h"
#include "app/gallery/GalleryServices.h"
#include "app/lists/ListWindowServices.h"
#include "app/properties/PropertiesWindowsServices.h"
#include "app/services/OnlineServices.h"
#include "app/projectproperties/ProjectPropertiesServices.h"
#include "app/settings/SettingsServices.h"
#include "app/start/StartViewsServices.h"
#include "app/services/ServiceContainer.h"
#include "app/services/ShellServices.h"
#include "app/navigation/FrameExtensions.h"
#include "app/project/Visual.h"
#include "app/windows/MainWindow.h"
#include "app/windows/WindowExtensions.h"
#include "data/database/ProjectDatabase.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/VanrikAnalytics.h"
#include "data/service/VisualPageParameter.h"
#include "data/settings/AppSettingsResetException.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "platform/IPolicySettingsService.h"
#include "sqlite/SQLiteException.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QApplication>
#include <QtConcurrent>
#include <qcorofuture.h>

namespace vanrik {

namespace {
// Keeps the provider alive until the screen was read, also when the application goes first.
QCoro::Task<void> describeScreen(std::shared_ptr<IDeviceDetailsProvider> details, std::shared_ptr<IContext> context)
{
    co_await details->SetContext(std::move(context));
}

App* g_current = nullptr;

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// True for the settings-reset failure (the file was recreated empty); any other failure goes on.
bool isSettingsReset(const std::exception_ptr& failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const AppSettingsResetException&) {
        return true;
    }
}

void track(const QString& name, const QMap<QString, QString>& data = {})
{
    if (auto analytics = AppServices::Get<IVanrikAnalytics>())
        analytics->TrackEvent(name, data);
}

void breadcrumb(const QString& message)
{
    if (auto crashReporting = AppServices::Get<ICrashReportingClient>())
        crashReporting->AddBreadcrumb(message);
}
} // namespace

App::App(Options options) : m_options(std::move(options))
{
    g_current = this;
    if (!m_options.exitProcess)
        m_options.exitProcess = [](int code) { QCoreApplication::exit(code); };
    // Texts and formats in one language: a system culture the program has no texts for reads German.
    Resources::UseInterfaceLanguage();

    ServiceCollection services;
    ShellServices::Register(services);
    ProjectServices::Register(services);
    OnlineServices::Register(services);
    ProjectPropertiesServices::Register(services);
    SettingsServices::Register(services);
    StartViewsServices::Register(services);
    FloorEditingServices::Register(services);
    GalleryServices::Register(services);
    ImportServices::Register(services);
    TestDataServices::Register(services);
    CommentsServices::Register(services);
    ExportPagesServices::Register(services);
    DocumentationServices::Register(services);
    PropertiesWindowsServices::Register(services);
    ListWindowServices::Register(services);
    // On the shell's and the HTTP clients' services; only the whole application has them all.
    AccountServices::Register(services);
    ShellServices::RegisterWindows(services);
    if (m_options.configure)
        m_options.configure(services);
    m_root = std::make_unique<ServiceContainer>(services);
    AppServices::SetProvider(m_root.get());

    m_logger = GetRequiredService<CategoryLogger<App>>(m_root.get());
    m_root->SetLogger(m_logger);
    auto policies = GetRequiredService<IPolicySettingsService>(m_root.get());

    // Crash reporting: the client stays inactive without an endpoint; it has no native handler here, but the
    // session it kept tells whether the previous run ended.
    auto crashReporting = AppServices::Get<ICrashReportingClient>();
    if (crashReporting)
        crashReporting->StartSession();
    const QString crashedLastRun =
        crashReporting ? crashReporting->CrashedLastRun() : QStringLiteral("unknown, native crash handler not running");
    m_logger->Log(crashedLastRun == u"yes" ? LogLevel::Warning : LogLevel::Information, QStringLiteral("LogCrashReportingState"),
                  QStringLiteral("Crash reporting enabled by policy: {PolicyEnabled}, Sentry active: {SentryActive}, "
                                 "previous session crashed: {CrashedLastRun}"),
                  {boolText(policies->IsCrashReportingEnabled()),
                   boolText(crashReporting && crashReporting->IsEnabled()), crashedLastRun},
                  nullptr);

    setUnhandledFailureHandler([this](std::exception_ptr failure) { OnUnhandledException(failure); });

    m_runningMutex = std::make_unique<RunningMutex>(GetRequiredService<CategoryLogger<RunningMutex>>(m_root.get()),
                                                    m_options.runningMarkerFile);

    connect(&AppInstanceHelper::Instance(), &AppInstanceHelper::Activated, this, &App::appActivated);

    // Usage statistics (nothing is sent under the policy "TelemetryDisabled" or without a statistics server).
    if (auto facade = AppServices::Get<VanrikAnalytics>())
        fireAndForget(facade->Start());
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    const QString theme = dark ? QStringLiteral("Dark") : QStringLiteral("Light");
    if (auto analytics = AppServices::Get<IVanrikAnalytics>())
        analytics->TrackLaunchTime(QStringLiteral("Launch"), {{QStringLiteral("Theme"), theme}});
    track(theme);
    track(QStringLiteral("Runtime-Unpackaged"));

    // The browser's engine starts now, before the first window: its first start waits for the engine's helper
    // process, which would otherwise hold the window that makes the first web view (an element's window, the
    // export window), and the helper is forked from a process that is still small.
    if (!VanrikWebViewFactory::StartEngine())
        m_logger->LogWarning(QStringLiteral("The browser engine cannot start: it refuses to run as root with its sandbox on "
                                            "(QTWEBENGINE_DISABLE_SANDBOX switches the sandbox off). The web pages stay "
                                            "empty."));
}

App::~App()
{
    setUnhandledFailureHandler(nullptr);
    disconnect(&AppInstanceHelper::Instance(), nullptr, this, nullptr);
    if (m_mainWindow)
        m_mainWindow->disconnect(this);
    if (m_scope) {
        ProjectServices::CloseProject(*m_scope);
        m_scope.reset();
    }
    m_mainWindow.reset();
    if (m_runningMutex)
        m_runningMutex->Dispose();
    AppServices::SetProvider(nullptr);
    m_root->Dispose();
    if (g_current == this)
        g_current = nullptr;
    QLocale::setDefault(m_culture);
    Resources::InstallTranslator();
}

App* App::Current()
{
    return g_current;
}

IServiceProvider* App::VanrikServiceProvider()
{
    return AppServices::Provider();
}

QCoro::Task<void> App::OnLaunched()
{
    auto messageBox = AppServices::Require<IMessageBoxService>();
    m_settings = AppServices::Require<IAppSettings>();

    // The load's outcome comes back as a value. The worker is started in a statement of its own: a
    // capturing lambda inside the awaited expression would be destroyed twice by this compiler.
    QFuture<std::exception_ptr> loading = QtConcurrent::run(
        [load = m_settings->InitializationTask()]() -> std::exception_ptr {
            if (!load.valid())
                return nullptr;
            try {
                load.get();
            } catch (...) {
                return std::current_exception();
            }
            return nullptr;
        });
    const bool settingsReset = isSettingsReset(co_await loading);

    if (m_settings->Get(QStringLiteral("EnhancedLogging"), false)) {
        for (const auto& provider : *AppServices::Require<ServiceArray<ILoggerProvider>>()) {
            if (auto file = std::dynamic_pointer_cast<FileLoggerProvider>(provider))
                file->SetMinimumLevel(LogLevel::Debug);
        }
    }

    // The message waits for the main window (the first window registered with the message boxes); the
    // launch goes on meanwhile, since that window only exists further down.
    if (settingsReset)
        fireAndForget(messageBox->Show(qtTrId("App_SettingsResetMessage"), qtTrId("App_SettingsResetTitle")));

    m_logger->LogWarning(QStringLiteral("Started Vanrik."));
    if (m_logger->IsEnabled(LogLevel::Information))
        m_logger->Log(LogLevel::Information, QStringLiteral("LogCurrentPath"), QStringLiteral("Current path: {Path}"),
                      {QDir::currentPath()}, nullptr);

    m_mainWindow = AppServices::Require<MainWindow>();
    connect(m_mainWindow.get(), &VanrikWindow::Closed, this, &App::shutdown);
    connect(m_mainWindow.get(), &MainWindow::Activated, this, [this] { m_settings->ReloadFromStoreIfChanged(); });
    fireAndForget(messageBox->RegisterWindow(0, m_mainWindow.get()));

    if (m_options.arguments.size() > 1) {
        const QFileInfo file(m_options.arguments.at(1));
        if (file.exists() && file.isFile()) {
            m_logger->LogWarning(QStringLiteral("Received command line argument."));
            if (!file.fileName().endsWith(QStringLiteral(".vanrik-comments"), Qt::CaseInsensitive)) {
                const QString fullPath = file.absoluteFilePath();
                if (co_await AppInstanceHelper::Instance().RedirectIfProjectIsAlreadyOpen(fullPath)) {
                    m_options.exitProcess(0);
                    co_return;
                }
                m_mainWindow->SetSelectedProject(fullPath);
            } else {
                m_mainWindow->SetShowVanrikCommentsTeaching(true);
            }
        }
    }

    m_mainWindow->show();
    m_mainWindow->activateWindow();
    // The usage statistics describe the screen that shows the main window.
    if (auto details = AppServices::Get<IDeviceDetailsProvider>(); details && !details->HasContext())
        if (auto context = AppServices::Get<IContext>())
            fireAndForget(describeScreen(details, context));
}

OpenProjectResult App::OpenProject(const OpenProjectMessage& message)
{
    if (AppInstanceHelper::Instance().IsProjectAlreadyOpen(message.Path))
        return {false, true};
    const QString key = AppInstanceHelper::PathToKeyNormalization(message.Path);

    m_logger->Log(LogLevel::Information, QStringLiteral("LogOpenProject"),
                  QStringLiteral("Opening Project: CreateNew: {CreateNew}, ReadOnly: {ReadOnly}, Path: {Path}"),
                  {boolText(message.CreateNew), boolText(message.ReadOnly), message.Path}, nullptr);
    // Closing releases the closed project's key only; the key just claimed stays held, also when it is the
    // closed project's own (the same project opened again).
    closeProject(key);

    m_scope = m_root->CreateScope();
    m_projectKey = key;
    AppServices::SetProvider(m_scope.get());

    if (m_mainWindow) {
        FrameExtensions::NavigateWithParameter<Visual>(m_mainWindow->ContentFrame(), VisualPageParameter{message},
                                                       std::nullopt, NavigationOptions{true, std::nullopt});
    }
    return {true, false};
}

void App::CloseProject()
{
    closeProject(QString());
}

void App::closeProject(const QString& keptKey)
{
    if (!m_scope)
        return;
    if (m_projectKey != keptKey)
        AppInstanceHelper::Instance().UnregisterKey(m_projectKey);
    m_projectKey.clear();
    m_logger->LogInformation(QStringLiteral("Project closed."));
    std::shared_ptr<ServiceScope> scope = std::move(m_scope);
    AppServices::SetProvider(m_root.get());
    ProjectServices::CloseProject(*scope);
    // The next project may bring other pictures under the same names; what this one read goes with it.
    ImageResourceHelper::ClearCache();
}

void App::CleanupViewerProjects()
{
    const QDir folder(ProjectDatabase::DefaultViewerProjectsFolder());
    if (!folder.exists())
        return;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(file.absoluteFilePath());
}

void App::OnUnhandledException(std::exception_ptr failure)
{
    if (!failure || m_failing)
        return;
    // A write the project file refused has been shown to the user where it failed, and the unit was rolled back:
    // the program goes on.
    try {
        std::rethrow_exception(failure);
    } catch (const SQLiteException& e) {
        if (e.Reported()) {
            m_logger->LogError(QStringLiteral("A failed write was reported to the user: {Message}"), {e.toString()});
            return;
        }
    } catch (...) {
    }
    m_failing = true;
    // The report is on disk before this returns; its send starts now, and what does not go out before the process
    // ends goes at the next start. No wait here: a nested wait on this thread would reorder its events.
    if (auto crashReporting = AppServices::Get<ICrashReportingClient>())
        crashReporting->CaptureException(failure, false);
    QString message;
    try {
        std::rethrow_exception(failure);
    } catch (const VanrikError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("unknown failure");
    }
    m_logger->LogCritical(QStringLiteral("Unhandled exception: {Message}"), {message});
    m_options.exitProcess(1);
}

void App::appActivated()
{
    m_logger->LogInformation(QStringLiteral("App_Activated"));
    if (m_mainWindow)
        WindowExtensions::BringToForeground(m_mainWindow.get());
}

void App::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    fireAndForget(shutdownSequence());
}

QCoro::Task<void> App::shutdownSequence()
{
    breadcrumb(QStringLiteral("Closed MainWindow, disposing resources now."));
    m_logger->LogWarning(QStringLiteral("MainWindow closed. Disposing of model."));
    CloseProject();
    CleanupViewerProjects();
    track(QStringLiteral("CleanAppShutdown"));
    m_logger->LogWarning(QStringLiteral("Application about to exit."));
    m_settings->Save();
    // Completes at once when no statistics client runs.
    if (auto facade = AppServices::Get<VanrikAnalytics>())
        co_await facade->Flush(m_logger);
    m_logger->LogWarning(QStringLiteral("Disposing Mutex now"));
    m_runningMutex->Dispose();
    m_logger->LogWarning(QStringLiteral("Bye."));
    breadcrumb(QStringLiteral("Finished disposing resources."));
    Q_EMIT ShutDown();
}

void App::ProcessExiting(int exitStatus)
{
    // The window is gone: the last settings and view state reach their files before the process ends.
    if (m_settings)
        m_settings->WaitForWrites();
    UnpackagedStateSaver::WaitForWrites();
    if (auto crashReporting = AppServices::Get<ICrashReportingClient>()) {
        crashReporting->EndSession(exitStatus);
        crashReporting->Flush(std::chrono::seconds(2));
    }
}

} // namespace vanrik

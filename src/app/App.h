#pragma once

#include "app/OpenProjectResult.h"
#include "app/services/CategoryLogger.h"
#include "data/service/OpenProjectMessage.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

namespace vanrik {

class IAppSettings;
class IMessageBoxService;
class IServiceProvider;
class MainWindow;
class RunningMutex;
class ServiceCollection;
class ServiceContainer;
class ServiceScope;

// The application object: owns the root container, the open project's scope, the running marker and
// the main window, and runs start-up and shutdown. One per process.
class App : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // The process command line (program first).
        QStringList arguments;
        // Runs after the program's registrations; tests replace services here.
        std::function<void(ServiceCollection&)> configure;
        // Ends the process after its activation went to another process (exit code 0) and after an
        // unhandled failure (exit code 1).
        std::function<void(int)> exitProcess;
        // Where the running marker lies; empty for the runtime folder's.
        QString runningMarkerFile;
    };

    explicit App(Options options);
    ~App() override;

    static App* Current();
    // The open project's scope, else the root container.
    static IServiceProvider* VanrikServiceProvider();

    // The launch sequence; completes once the main window is shown (or the process hands over).
    QCoro::Task<void> OnLaunched();
    OpenProjectResult OpenProject(const OpenProjectMessage& message);
    void CloseProject();
    static void CleanupViewerProjects();
    // Reports the failure (written to disk first, sent when it can be), logs it at Critical and ends the process.
    void OnUnhandledException(std::exception_ptr failure);
    // Ends the process with the code (tests record it instead).
    void ExitProcess(int code) { m_options.exitProcess(code); }
    // The process ends with the status: the crash-reporting session ends with it, and what is still to be reported
    // gets two seconds to go out.
    void ProcessExiting(int exitStatus);

    MainWindow* GetMainWindow() const { return m_mainWindow.get(); }
    ServiceContainer& Root() const { return *m_root; }
    bool HasProject() const { return bool(m_scope); }
    // The key of the open project, released when it closes.
    QString ProjectKey() const { return m_projectKey; }
    RunningMutex* Marker() const { return m_runningMutex.get(); }

Q_SIGNALS:
    // The shutdown sequence has run ("Bye." is logged, the usage statistics are flushed).
    void ShutDown();

private:
    void appActivated();
    void shutdown();
    QCoro::Task<void> shutdownSequence();
    // Closes the open project; its key is released unless it is keptKey.
    void closeProject(const QString& keptKey);

    Options m_options;
    // The default culture before the application made it its interface culture; back in place when it ends.
    QLocale m_culture;
    std::unique_ptr<ServiceContainer> m_root;
    std::shared_ptr<ServiceScope> m_scope;
    QString m_projectKey;
    std::shared_ptr<ILogger> m_logger;
    std::unique_ptr<RunningMutex> m_runningMutex;
    std::shared_ptr<MainWindow> m_mainWindow;
    std::shared_ptr<IAppSettings> m_settings;
    bool m_shutDown = false;
    bool m_failing = false;
};

} // namespace vanrik

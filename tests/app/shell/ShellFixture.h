#pragma once

// The application object on the offscreen platform with temporary XDG folders (runtime folder
// included), its log in memory, message boxes and policies faked.

#include "app/App.h"
#include "app/AppInstanceHelper.h"
#include "app/AppServices.h"
#include "app/RunningMutex.h"
#include "app/navigation/Frame.h"
#include "app/start/ProjectView.h"
#include "app/ProjectScopeSupport.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceCollection.h"
#include "app/windows/MainWindow.h"
#include "common/FakePolicies.h"
#include "common/TestSupport.h"
#include "data/settings/IAppSettings.h"

#include <QFile>
#include <QTemporaryDir>

namespace vanrik::test {

// XDG_RUNTIME_DIR in a temporary folder, user-only as the platform expects.
class TempRuntimeDir
{
public:
    TempRuntimeDir() : m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    }
    ~TempRuntimeDir() { qputenv("XDG_RUNTIME_DIR", m_old); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

struct ShellFixture
{
    TempXdg xdg;
    TempRuntimeDir runtime;
    std::shared_ptr<MemoryLoggerFactory> loggers = std::make_shared<MemoryLoggerFactory>();
    std::shared_ptr<FakeMessageBox> boxes = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakePolicies> policies = [] {
        auto p = std::make_shared<FakePolicies>();
        p->kiosk = false;
        return p;
    }();
    std::vector<int> exits;
    std::unique_ptr<App> app;
    // Further replacements a test makes among the services.
    std::function<void(ServiceCollection&)> configureMore;

    ~ShellFixture()
    {
        if (app && app->GetMainWindow() && !app->GetMainWindow()->IsClosed())
            app->GetMainWindow()->close();
        app.reset();
        AppInstanceHelper::Instance().UnregisterKey(AppInstanceHelper::Instance().HeldKey());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void create(QStringList arguments = {QStringLiteral("vanrik")})
    {
        App::Options options;
        options.arguments = std::move(arguments);
        options.configure = [this](ServiceCollection& s) {
            s.Add<ILoggerFactory>(ServiceLifetime::Singleton, [f = loggers](ServiceResolver&) { return f; });
            s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [b = boxes](ServiceResolver&) { return b; });
            s.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [p = policies](ServiceResolver&) { return p; });
            if (configureMore)
                configureMore(s);
        };
        options.exitProcess = [this](int code) { exits.push_back(code); };
        app = std::make_unique<App>(std::move(options));
    }

    std::shared_ptr<IAppSettings> settings()
    {
        auto s = AppServices::Require<IAppSettings>();
        if (auto load = s->InitializationTask(); load.valid())
            load.wait();
        return s;
    }

    // Settings that skip the first-run pages.
    void skipFirstRun()
    {
        auto s = settings();
        s->Set(QStringLiteral("LastVersionDisclaimerAccepted"), Version(99, 0, 0, 0));
        s->Set(QStringLiteral("LoginMail"), QStringLiteral("planer@example.org"));
    }

    void launch(QStringList arguments = {QStringLiteral("vanrik")})
    {
        if (!app)
            create(std::move(arguments));
        runSync(app->OnLaunched());
    }

    MainWindow* window() const { return app->GetMainWindow(); }
    QString shownPage() const { return window()->ContentFrame()->CurrentSourcePageType().Name; }
    bool logged(const QString& text) const { return loggers->log->contains(text); }
};

} // namespace vanrik::test

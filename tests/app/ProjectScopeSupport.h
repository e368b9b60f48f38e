#pragma once

// A project scope as the application builds it, with the shell's services replaced by small
// stand-ins: loggers into memory, no crash reporting, the policies of a temporary XDG folder.

#include "app/services/ProjectOpenService.h"
#include "app/services/ProjectServices.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "common/TestSupport.h"
#include "data/database/ProjectDatabase.h"
#include "data/model/Actortype.h"
#include "data/model/Floor.h"
#include "data/model/Project.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/config/PreferredIcons.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IModelInitializationService.h"
#include "data/service/IVanrikTelemetry.h"
#include "platform/PolicySettingsService.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <mutex>
#include <vector>

namespace vanrik::test {

// Every category into one memory log; each entry's category is kept beside it.
class MemoryLoggerFactory final : public ILoggerFactory
{
public:
    explicit MemoryLoggerFactory(LogLevel minimum = LogLevel::Debug) : log(std::make_shared<MemoryLogger>(minimum)) {}
    std::shared_ptr<ILogger> CreateLogger(const QString& category) override
    {
        return std::make_shared<Tap>(log, categorized, category);
    }
    // Whether an entry whose text holds the part was logged under the category.
    bool loggedUnder(const QString& category, const QString& messagePart) const
    {
        std::lock_guard lock(categorized->mutex);
        for (const auto& [c, message] : categorized->entries)
            if (c == category && message.contains(messagePart))
                return true;
        return false;
    }
    std::shared_ptr<MemoryLogger> log;

private:
    struct Categorized
    {
        std::mutex mutex;
        std::vector<std::pair<QString, QString>> entries;
    };
    class Tap final : public ILogger
    {
    public:
        Tap(std::shared_ptr<MemoryLogger> log, std::shared_ptr<Categorized> categorized, QString category)
            : m_log(std::move(log)), m_categorized(std::move(categorized)), m_category(std::move(category)) {}
        bool IsEnabled(LogLevel level) const override { return m_log->IsEnabled(level); }
        void Log(LogLevel level, const QString& eventName, const QString& messageTemplate, const QVariantList& args,
                 const std::exception* error) override
        {
            if (!IsEnabled(level))
                return;
            m_log->Log(level, eventName, messageTemplate, args, error);
            std::lock_guard lock(m_categorized->mutex);
            m_categorized->entries.emplace_back(m_category, formatLogTemplate(messageTemplate, args));
        }

    private:
        std::shared_ptr<MemoryLogger> m_log;
        std::shared_ptr<Categorized> m_categorized;
        QString m_category;
    };
    std::shared_ptr<Categorized> categorized = std::make_shared<Categorized>();
};

class CountingTelemetry final : public IVanrikTelemetry
{
public:
    int tracked = 0;
    void TrackException(std::exception_ptr) noexcept override { ++tracked; }
    bool TelemetryDisabled() const override { return true; }
};


// The root container of a project window without a window.
struct ProjectHost
{
    QTemporaryDir policies;
    std::shared_ptr<MemoryLoggerFactory> loggers;
    std::shared_ptr<CountingTelemetry> telemetry = std::make_shared<CountingTelemetry>();
    std::unique_ptr<ServiceContainer> root;

    // `extra` registers further services (or replaces the stand-ins above) before the container is built.
    explicit ProjectHost(LogLevel minimum = LogLevel::Debug, const std::function<void(ServiceCollection&)>& extra = {})
        : loggers(std::make_shared<MemoryLoggerFactory>(minimum))
    {
        ServiceCollection services;
        services.Add<ILoggerFactory>(ServiceLifetime::Singleton, [f = loggers](ServiceResolver&) { return f; });
        services.Add<IVanrikTelemetry>(ServiceLifetime::Singleton, [t = telemetry](ServiceResolver&) { return t; });
        // An empty policy folder of the test's own, never the machine's.
        services.Add<IPolicySettingsService>(ServiceLifetime::Singleton, [folder = policies.path()](ServiceResolver&) {
            return std::make_shared<PolicySettingsService>(folder, QStringLiteral("planner"));
        });
        services.AddSingleton<IAppSettings, FakeAppSettings>();
        ProjectServices::Register(services);
        // The project page's own services.
        services.AddScoped<IMessageBoxService, FakeMessageBox>();
        services.AddScoped<IExplorerService, FakeExplorer>();
        services.AddScoped<IOverlayHost, FakeOverlayHost>();
        if (extra)
            extra(services);
        root = std::make_unique<ServiceContainer>(services);
    }
    ~ProjectHost() { root->Dispose(); }
};

template <typename T>
std::shared_ptr<T> get(ServiceScope& scope)
{
    return GetRequiredService<T>(&scope);
}

// Configures and initialises the scope's project file as the open does; yields the stored version.
inline int openProjectFile(ServiceScope& scope, const QString& path, bool createNew)
{
    auto db = get<ProjectDatabase>(scope);
    db->Configure(path, true, -1, false, false, createNew, {}, QStringLiteral(".vanrik"),
                  {QStringLiteral(".vanrik"), QStringLiteral(".vanrik-quillet")});
    const int version = runSync(db->Initialize());
    // A new project takes its name once complete, as the open completes it.
    if (db->CreationPending())
        runSync(db->CompleteCreation());
    return version;
}

// Opens (or creates) the project the way the project page does, through the scope's open service.
inline DirectlyOpenProjectResult openProject(ServiceScope& scope, const QString& path, bool createNew,
                                             PreferredIcons icons = PreferredIcons::None)
{
    OpenProjectMessage message;
    message.Path = path;
    message.CreateNew = createNew;
    message.PreferredIcons = icons;
    return runSync(get<ProjectOpenService>(scope)->OpenProject(message));
}

} // namespace vanrik::test

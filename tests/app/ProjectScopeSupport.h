#pragma once

// A project scope as the application builds it, with the shell's services replaced by small
// stand-ins: loggers into memory, no crash reporting, the policies of a temporary XDG folder.

#include "app/services/ProjectServices.h"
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
#include "data/service/IElementConfigurationService.h"
#include "data/service/IVanrikTelemetry.h"
#include "platform/PolicySettingsService.h"
#include "utility/Guid.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vanrik::test {

// Every category into one memory log.
class MemoryLoggerFactory final : public ILoggerFactory
{
public:
    explicit MemoryLoggerFactory(LogLevel minimum = LogLevel::Debug) : log(std::make_shared<MemoryLogger>(minimum)) {}
    std::shared_ptr<ILogger> CreateLogger(const QString&) override { return log; }
    std::shared_ptr<MemoryLogger> log;
};

class CountingTelemetry final : public IVanrikTelemetry
{
public:
    int tracked = 0;
    void TrackException(std::exception_ptr) noexcept override { ++tracked; }
    bool TelemetryDisabled() const override { return true; }
};

// The folder holding the shipped catalogue, found upwards from the running binary.
inline QString shippedAssets()
{
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("assets/config_default.json"))))
            return dir.filePath(QStringLiteral("assets"));
    } while (dir.cdUp());
    return {};
}

// The root container of a project window without a window.
struct ProjectHost
{
    std::shared_ptr<MemoryLoggerFactory> loggers;
    std::shared_ptr<CountingTelemetry> telemetry = std::make_shared<CountingTelemetry>();
    std::unique_ptr<ServiceContainer> root;

    explicit ProjectHost(LogLevel minimum = LogLevel::Debug) : loggers(std::make_shared<MemoryLoggerFactory>(minimum))
    {
        ServiceCollection services;
        services.Add<ILoggerFactory>(ServiceLifetime::Singleton, [f = loggers](ServiceResolver&) { return f; });
        services.Add<IVanrikTelemetry>(ServiceLifetime::Singleton, [t = telemetry](ServiceResolver&) { return t; });
        services.AddSingleton<IPolicySettingsService, PolicySettingsService>();
        ProjectServices::Register(services);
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
    return runSync(db->Initialize());
}

inline const Guid& fireAlarmPanelType()
{
    static const Guid id = *Guid::tryParse(QStringLiteral("94414651-836e-4309-b2b8-138888e80a87"));
    return id;
}

// The restore of a freshly opened project, phase by phase, through the scope's repositories.
inline QCoro::Task<std::shared_ptr<Floor>> restoreModel(ServiceScope& scope, bool isNew)
{
    auto types = get<IElementTypeRepository>(scope);
    auto floors = get<IFloorRepository>(scope);
    auto zones = get<IZoneRepository>(scope);
    auto elements = get<IElementRepository>(scope);
    auto tags = get<ITagRepository>(scope);

    co_await types->RestoreTypes();
    auto first = co_await floors->RestoreFloors();
    co_await zones->RestoreZones(floors->AllFloors());
    co_await get<IPlanFlagRepository>(scope)->RestorePlanFlags(floors->AllFloors());
    co_await get<ICommentRepository>(scope)->RestoreFlagCommentStates();
    QList<std::shared_ptr<Floor>> withDrawer = floors->AllFloors();
    withDrawer.append(floors->Drawer());
    co_await elements->LoadElementsFromDB(withDrawer, zones.get());
    co_await tags->RestoreTags(elements.get(), types.get());
    if (isNew) {
        std::shared_ptr<ActorCategory> category;
        for (const auto& a : types->Actortypes().toVector())
            if (a->Identifier() == fireAlarmPanelType()) {
                category = a->ActorCategory();
                break;
            }
        co_await tags->CreateSystem(QString::fromUtf8("Brandmeldeanlage"), category);
        get<IProjectRepository>(scope)->Project()->setShowDetectorTypeForSensors(false);
    }
    co_return first;
}

} // namespace vanrik::test

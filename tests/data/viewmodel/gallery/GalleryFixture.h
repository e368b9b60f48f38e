#pragma once

#include "data/config/ConfigMigrationTestSupport.h"
#include "data/model/Project.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/MemoryProjectRepository.h"
#include "data/viewmodel/gallery/GalleryVM.h"
#include "data/viewmodel/ScriptedMessageBox.h"
#include "utility/ManualIntervalTimer.h"
#include "utility/MemoryLogger.h"

#include <QLocale>

namespace vanrik::test {

// Counts how often the catalogue is read for a migration count; reads through `instead` when that is set.
class CountingConfigurationService : public FakeConfigurationService
{
public:
    int loads = 0;
    std::shared_ptr<IElementConfigurationService> instead;
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText folder, bool filter, NText region) override
    {
        ++loads;
        if (instead)
            return instead->LoadDefaultConfiguration(std::move(folder), filter, std::move(region));
        return FakeConfigurationService::LoadDefaultConfiguration(std::move(folder), filter, std::move(region));
    }
};

// A project file with the types "Rauchmelder" (sensor) and "Brandschutzklappe" (actuator) and a gallery
// view model over it, stopped until a test starts it.
struct GalleryFixture
{
    QLocale oldLocale;
    ElementFile file;
    std::shared_ptr<CountingConfigurationService> configuration = std::make_shared<CountingConfigurationService>();
    std::shared_ptr<ScriptedMessageBox> boxes = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ManualIntervalTimer> timer = std::make_shared<ManualIntervalTimer>();
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<GalleryVM> vm;

    GalleryFixture()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        GalleryVM::Services s;
        s.types = file.types;
        s.tags = file.tags;
        s.messageBoxes = boxes;
        s.configuration = configuration;
        s.projects = std::make_shared<MemoryProjectRepository>();
        s.projectInfo = file.projectInfo;
        s.elements = file.repository;
        s.throttleTimer = timer;
        s.logger = logger;
        vm = std::make_shared<GalleryVM>(std::move(s));
    }
    ~GalleryFixture()
    {
        vm->StopUpdates();
        QLocale::setDefault(oldLocale);
    }

    std::shared_ptr<Sensortype> sensor(const QString& name)
    {
        auto t = std::make_shared<Sensortype>();
        t->setName(name);
        runSync(file.types->InsertSensorType(t));
        return t;
    }
    std::shared_ptr<Actortype> actuator(const QString& name, const std::shared_ptr<ActorCategory>& category = nullptr)
    {
        auto t = std::make_shared<Actortype>();
        t->setName(name);
        t->setActorCategory(category);
        runSync(file.types->InsertActorType(t, std::nullopt));
        return t;
    }
    std::shared_ptr<ActorCategory> category(const QString& name) { return runSync(file.types->InsertCategory(name)); }

    template <typename T>
    static QStringList names(const ObservableCollection<std::shared_ptr<T>>& list)
    {
        QStringList result;
        for (const auto& t : list)
            result << t->Name().value_or(QString());
        return result;
    }
    QStringList sensorNames() const { return names(vm->Sensors()); }
    QStringList categoryNames() const
    {
        QStringList result;
        for (const auto& c : vm->Categories())
            result << c->ActorCategory()->Name().value_or(QString());
        return result;
    }
};

} // namespace vanrik::test

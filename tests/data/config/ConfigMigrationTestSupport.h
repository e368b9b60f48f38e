#pragma once

#include "data/config/VanrikConfig.h"
#include "data/database/ElementFileFixture.h"
#include "data/database/ElementTypeTestDatabase.h"
#include "data/database/ElementTypeDatabaseService.h"
#include "data/repositories/ElementTypeRepository.h"
#include "data/service/IElementConfigurationService.h"

namespace vanrik::test {

// Catalogue entries that match a project type field by field, for tests to change one thing at a time.
inline ConfigSensorType sensorEntryFor(const Sensortype& t, int version)
{
    ConfigSensorType e;
    e.Identifier = t.Identifier();
    e.Name = t.Name();
    e.Abbreviation = t.Abbreviation();
    e.InfoText = t.InfoText();
    e.DefaultAlarmState = t.DefaultAlarmState();
    e.IconPath = t.IconPath();
    e.Global = t.Global();
    e.DetectorTyp = t.DetectorTyp();
    e.IsWaterRelated = t.IsWaterRelated();
    e.ConfigurationVersion = version;
    return e;
}

inline ConfigActorType actorEntryFor(const Actortype& t, int version)
{
    ConfigActorType e;
    e.Identifier = t.Identifier();
    e.Name = t.Name();
    e.Abbreviation = t.Abbreviation();
    e.InfoText = t.InfoText();
    e.DefaultAlarmState = t.DefaultAlarmState();
    e.IconPath = t.IconPath();
    e.Global = t.Global();
    e.Category = t.ActorCategory() ? t.ActorCategory()->Name() : NText(QString());
    e.ConfigurationVersion = version;
    return e;
}

inline VanrikConfig catalogue(std::vector<ConfigActorType> actuators, std::vector<ConfigSensorType> sensors)
{
    VanrikConfig c;
    c.Actortypes = std::move(actuators);
    c.Sensortypes = std::move(sensors);
    return c;
}

// Hands out a fixed catalogue and records the region asked for.
class FakeConfigurationService : public IElementConfigurationService
{
public:
    std::optional<VanrikConfig> config = catalogue({}, {});
    NText lastRegion;
    bool lastFilter = false;

    QString GetConfigurationPath(const NText&) const override { return QString(); }
    QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText, bool filterByRegion, NText region) override
    {
        lastFilter = filterByRegion;
        lastRegion = region;
        std::optional<VanrikConfig> copy = config;  // every search gets the whole catalogue
        co_return copy;
    }
    QCoro::Task<void> LoadDefaultConfig(bool, NText, PreferredIcons) override { co_return; }
};

// The element types as the file holds them once the edits asked for so far are in it, read by a fresh repository.
inline std::shared_ptr<ElementTypeRepository> reopenTypes(ElementFile& file)
{
    pumpEvents();
    runSync(file.database->WhenWritten());
    auto types = std::make_shared<ElementTypeRepository>(std::make_shared<ElementTypeDatabaseService>(file.db));
    runSync(types->RestoreTypes());
    return types;
}

} // namespace vanrik::test

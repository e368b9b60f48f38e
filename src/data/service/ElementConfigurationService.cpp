#include "data/service/ElementConfigurationService.h"

#include "data/config/MissingFileError.h"
#include "data/config/UnauthorizedAccessError.h"
#include "data/repositories/IElementTypeRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vanrik {

QString ElementConfigurationService::GetConfigurationPath(const NText& folder) const
{
    QString base = isNullOrEmpty(folder) ? QString() : *folder;
    if (base.isEmpty())
        base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(base).filePath(QStringLiteral("config_default.json"));
}

QCoro::Task<std::optional<VanrikConfig>> ElementConfigurationService::LoadDefaultConfiguration(NText folder,
                                                                                              bool filterByRegion,
                                                                                              NText projectRegion)
{
    const QString path = GetConfigurationPath(folder);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        if (!info.exists())
            throw MissingFileError(path);
        if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
            throw UnauthorizedAccessError(QStringLiteral("Access to the path '%1' is denied.").arg(path));
        throw IOError(QStringLiteral("Could not read '%1': %2").arg(path, file.errorString()));
    }
    auto read = VanrikConfig::FromConfigFile(file);
    auto config = co_await std::move(read);
    if (filterByRegion && config) {
        if (config->Actortypes)
            std::erase_if(*config->Actortypes,
                          [&](const ConfigActorType& e) { return !IsRegionAllowed(e.TargetRegion, projectRegion); });
        if (config->Sensortypes)
            std::erase_if(*config->Sensortypes,
                          [&](const ConfigSensorType& e) { return !IsRegionAllowed(e.TargetRegion, projectRegion); });
    }
    co_return config;
}

bool ElementConfigurationService::IsRegionAllowed(ElementTargetRegion target, const NText& region)
{
    const QString r = region.value_or(QStringLiteral("de-CH"));
    switch (target) {
    case ElementTargetRegion::DeDeOrDeCH:
    case ElementTargetRegion::DeDe:
        return true;
    case ElementTargetRegion::DeCh:
        return r == QStringLiteral("de-CH");
    }
    throw NotSupportedError(QStringLiteral("Target region %1 is not implemented.").arg(int(target)));
}

bool ElementConfigurationService::OverridenValueForAddedToProject(PreferredIcons icons, ElementTargetRegion target,
                                                                  bool value)
{
    const bool knownTarget = target == ElementTargetRegion::DeDeOrDeCH || target == ElementTargetRegion::DeDe
        || target == ElementTargetRegion::DeCh;
    if (icons == PreferredIcons::None || target == ElementTargetRegion::DeDeOrDeCH) {
        if (icons == PreferredIcons::None || icons == PreferredIcons::Swiss || icons == PreferredIcons::International)
            return value;
    }
    if (knownTarget) {
        if (icons == PreferredIcons::Swiss)
            return target == ElementTargetRegion::DeDe ? false : value;
        if (icons == PreferredIcons::International)
            return target == ElementTargetRegion::DeCh ? false : value;
    }
    throw NotSupportedError(QStringLiteral("Icon choice %1 with target region %2 is not implemented.")
                                .arg(int(icons))
                                .arg(int(target)));
}

QCoro::Task<void> ElementConfigurationService::LoadDefaultConfig(bool load, NText folder, PreferredIcons preferredIcons)
{
    if (!load)
        co_return;
    // Per kind: a first open that stopped half-way, or a project that only ever had one kind, gets the kind it
    // lacks; the kind it has is never added twice (type identifiers are unique).
    const bool addSensors = !m_types.HasStoredSensortypes();
    const bool addActuators = !m_types.HasStoredActortypes();
    auto read = LoadDefaultConfiguration(std::move(folder), true, std::nullopt);
    const auto config = co_await std::move(read);
    if (!config)
        throw InvalidOperationError(QStringLiteral("Could not load config"));
    if (!config->Sensortypes || !config->Actortypes)
        throw InvalidOperationError(QStringLiteral("Config invalid: Sensortypes or Actortypes missing"));

    std::vector<IElementTypeRepository::SensortypePtr> sensors;
    for (const auto& entry : *config->Sensortypes) {
        if (entry.Hidden || !addSensors)
            continue;
        auto type = entry.ToSensorType();
        type->setAddedToProject(OverridenValueForAddedToProject(preferredIcons, entry.TargetRegion, entry.AddedToProject));
        sensors.push_back(std::move(type));
    }
    std::vector<std::pair<IElementTypeRepository::ActortypePtr, NText>> actuators;
    for (const auto& entry : *config->Actortypes) {
        if (entry.Hidden || !addActuators)
            continue;
        auto type = entry.ToActorType();
        type->setAddedToProject(OverridenValueForAddedToProject(preferredIcons, entry.TargetRegion, entry.AddedToProject));
        actuators.emplace_back(std::move(type), entry.Category);
    }
    if (!addSensors && !addActuators)
        co_return;
    if (!addSensors || !addActuators) {
        // The kind the file has is read first, so the added kind finds its categories and the later restore
        // has nothing left to read.
        auto restore = m_types.RestoreTypes();
        co_await std::move(restore);
    }
    auto insert = m_types.InsertCatalogue(std::move(sensors), std::move(actuators));
    co_await std::move(insert);

    m_types.setDefaultConfigLoaded(true);
}

} // namespace vanrik

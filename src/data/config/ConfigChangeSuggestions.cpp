#include "data/config/ConfigChangeSuggestions.h"

#include "data/model/Actortype.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensortype.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/service/IElementConfigurationService.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

bool textMatches(const NText& typeValue, const NText& entryValue)
{
    return ordinalEquals(typeValue, entryValue) || isNullOrEmpty(entryValue);
}

template <typename Entry>
void addSuggestion(std::vector<ConfigChangeSuggestions::ItemPtr>& result, const Entry& entry,
                   const IElementTypeRepository& types, const std::vector<std::shared_ptr<PlanElement>>& elements)
{
    const auto notUsed = [&] {
        for (const auto& element : elements) {
            if (element->ElementType() && element->ElementType()->Identifier() == entry.Identifier)
                return false;
        }
        return true;
    };

    const std::shared_ptr<PlanElementType> type = types.GetTypeByIdentifier(entry.Identifier);
    if (type) {
        if (type->Hidden() || type->ConfigurationVersion() >= entry.ConfigurationVersion
            || ConfigChangeSuggestions::AreTypesEqual(type.get(), &entry)
            || entry.Availability == PlanElementTypeAvailability::QuilletOnly)
            return;
        result.push_back(std::make_shared<VanrikConfigDiffItem>(entry, notUsed(), type));
        return;
    }
    if (entry.Hidden || entry.Availability == PlanElementTypeAvailability::QuilletOnly)
        return;
    result.push_back(std::make_shared<VanrikConfigDiffItem>(entry, notUsed(), nullptr));
}

} // namespace

std::vector<ConfigChangeSuggestions::ItemPtr> ConfigChangeSuggestions::CreateChangeSuggestions(
    const VanrikConfig& config, const IElementTypeRepository& types, const IElementRepository& elements)
{
    const auto list = elements.GetList();
    std::vector<ItemPtr> result;
    if (!config.Actortypes || !config.Sensortypes)
        return result;
    for (const auto& entry : *config.Actortypes)
        addSuggestion(result, entry, types, list);
    for (const auto& entry : *config.Sensortypes)
        addSuggestion(result, entry, types, list);
    return result;
}

QCoro::Task<std::vector<ConfigChangeSuggestions::ItemPtr>> ConfigChangeSuggestions::CreateConfigMigrationSuggestions(
    IElementConfigurationService& service, const IElementTypeRepository& types, const IElementRepository& elements,
    NText region)
{
    const std::optional<VanrikConfig> config = co_await service.LoadDefaultConfiguration(std::nullopt, true, region);
    if (!config)
        throw InvalidOperationError(QStringLiteral("Could not load config"));
    co_return CreateChangeSuggestions(*config, types, elements);
}

bool ConfigChangeSuggestions::BaseEqual(const PlanElementType& type, const ConfigPlanElementType& entry)
{
    return textMatches(type.Abbreviation(), entry.Abbreviation) && type.Global() == entry.Global
        && textMatches(type.Name(), entry.Name)
        && (ordinalEquals(type.IconPath(), entry.IconPath) || type.Icon() != nullptr)
        && textMatches(type.InfoText(), entry.InfoText) && textMatches(type.DefaultAlarmState(), entry.DefaultAlarmState)
        && (type.DefaultConnectedByWiringType() == entry.DefaultConnectedByWiringType
            || entry.DefaultConnectedByWiringType == WiringType::NotSpecified);
}

bool ConfigChangeSuggestions::AreTypesEqual(const PlanElementType* type, const ConfigActorType* entry)
{
    if (!type || !entry)
        return !type && !entry;
    const auto* actuator = dynamic_cast<const Actortype*>(type);
    if (!actuator)
        return true;
    const auto& category = actuator->ActorCategory();
    const QString categoryName = category ? category->Name().value_or(QString()) : QString();
    return BaseEqual(*type, *entry) && ordinalEquals(NText(categoryName), entry->Category);
}

bool ConfigChangeSuggestions::AreTypesEqual(const PlanElementType* type, const ConfigSensorType* entry)
{
    if (!type || !entry)
        return !type && !entry;
    const auto* sensor = dynamic_cast<const Sensortype*>(type);
    if (!sensor)
        return true;
    return BaseEqual(*type, *entry) && sensor->IsWaterRelated() == entry->IsWaterRelated
        && sensor->DetectorTyp() == entry->DetectorTyp;
}

} // namespace vanrik

#pragma once

#include "data/config/VanrikConfig.h"
#include "data/config/VanrikConfigDiffItem.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <memory>
#include <vector>

namespace vanrik {

class IElementConfigurationService;
class IElementRepository;
class IElementTypeRepository;
class PlanElementType;

// Finds where the catalogue is newer than the project's element types.
class ConfigChangeSuggestions
{
public:
    using ItemPtr = std::shared_ptr<VanrikConfigDiffItem>;

    // One suggestion per catalogue entry that is newer than the project's type of that identifier and differs
    // from it, and per entry the project lacks; actuator entries first, each kind in catalogue order.
    static std::vector<ItemPtr> CreateChangeSuggestions(const VanrikConfig& config, const IElementTypeRepository& types,
                                                        const IElementRepository& elements);

    // Reads the catalogue (filtered by the region) and compares it with the project; throws
    // InvalidOperationError "Could not load config" when there is no catalogue.
    static QCoro::Task<std::vector<ItemPtr>> CreateConfigMigrationSuggestions(
        IElementConfigurationService& service, const IElementTypeRepository& types,
        const IElementRepository& elements, NText region);

    // Whether applying the entry would change nothing the planner sees. An empty text or an unspecified wiring
    // type in the entry matches anything; a type and an entry of different kinds count as equal.
    static bool AreTypesEqual(const PlanElementType* type, const ConfigActorType* entry);
    static bool AreTypesEqual(const PlanElementType* type, const ConfigSensorType* entry);

private:
    static bool BaseEqual(const PlanElementType& type, const ConfigPlanElementType& entry);
};

} // namespace vanrik

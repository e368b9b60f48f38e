#pragma once

#include "data/config/PreferredIcons.h"
#include "data/config/VanrikConfig.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <optional>

namespace vanrik {

// Reads the element-type catalogue and gives new projects their types.
class IElementConfigurationService
{
public:
    virtual ~IElementConfigurationService() = default;

    virtual QString GetConfigurationPath(const NText& folder) const = 0;
    virtual QCoro::Task<std::optional<VanrikConfig>> LoadDefaultConfiguration(NText folder, bool filterByRegion,
                                                                              NText projectRegion) = 0;
    virtual QCoro::Task<void> LoadDefaultConfig(bool load, NText folder, PreferredIcons preferredIcons) = 0;
};

} // namespace vanrik

#pragma once

#include "utility/Guid.h"
#include "utility/NText.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vanrik {

// One prepared row of a connection matrix: its sensor and the actuators it is marked for, by number or by
// export identifier.
struct ImportMappingConnections
{
    NText SensorName;
    std::optional<Guid> SensorGuid;
    QStringList ActuatorNames;
    std::vector<Guid> ActuatorGuids;
};

} // namespace vanrik

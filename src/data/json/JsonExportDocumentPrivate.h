#pragma once

#include "data/json/FloorDTO.h"
#include "data/json/PlaneElementPrivateDTO.h"
#include "data/json/ZonePrivateDTO.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "utility/NText.h"

#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// The private JSON export that the system's own preview pages receive: private zone and element records, the
// actuator categories and the floors besides the public lists.
struct JsonExportDocumentPrivate
{
    std::optional<std::vector<ZonePrivateDTO>> Zones;
    std::optional<std::vector<std::shared_ptr<VanrikSystem>>> Systems;
    std::optional<std::vector<std::shared_ptr<Actortype>>> ActuatorTypes;
    std::optional<std::vector<std::shared_ptr<Sensortype>>> SensorTypes;
    std::optional<std::vector<PlaneElementPrivateDTO>> Actuators;
    std::optional<std::vector<PlaneElementPrivateDTO>> Sensors;
    std::optional<std::vector<std::shared_ptr<ActorCategory>>> ActuatorCategories;
    std::optional<std::vector<FloorDTO>> Floors;
    NText Version;
};

} // namespace vanrik

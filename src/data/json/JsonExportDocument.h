#pragma once

#include "data/json/PlanElementDTO.h"
#include "data/json/ZoneDTO.h"
#include "data/model/Actortype.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "utility/NText.h"

#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// The public JSON export of a project (the ".json" file). A missing list is written as null; the exporter fills
// every list and sets Version to "1.0". Systems and types are the model's objects, read when the document is
// written, on the thread that builds it.
struct JsonExportDocument
{
    std::optional<std::vector<ZoneDTO>> Zones;
    std::optional<std::vector<std::shared_ptr<VanrikSystem>>> Systems;
    std::optional<std::vector<std::shared_ptr<Actortype>>> ActuatorTypes;
    std::optional<std::vector<std::shared_ptr<Sensortype>>> SensorTypes;
    std::optional<std::vector<PlanElementDTO>> Actuators;
    std::optional<std::vector<PlanElementDTO>> Sensors;
    NText Version;
};

} // namespace vanrik

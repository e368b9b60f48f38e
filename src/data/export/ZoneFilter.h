#pragma once

#include <cstdint>

namespace vanrik {

// Which zones a preview shows.
enum class ZoneFilter : std::int32_t {
    ShowAllZones = 0,
    ShowSelectedZone = 1,
    ShowSelectedZoneAndZonelessSensors = 2,
};

} // namespace vanrik

#pragma once

namespace vanrik {

// The plan editor's mode.
enum class ViewInputState : int {
    Normal = 0,
    AddingZone = 1,
    AddingZoneCorners = 2,
    ConnectingElements = 3,
    CombiningZones = 4,
    ConnectingToSystem = 5,
};

} // namespace vanrik

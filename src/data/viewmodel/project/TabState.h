#pragma once

namespace vanrik {

// The sidebar's sections; the expanded one is the project window's tab.
enum class TabState : int {
    Review = 3,
    Debug = 6,
    InsertActor = 7,
    InsertSensor = 8,
    Systems = 10,
    Layers = 11,
};

// The sidebar section to flash.
enum class UISection : int {
    Actuators = 0,
    Sensors = 1,
    Systems = 2,
};

} // namespace vanrik

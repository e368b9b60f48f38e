#pragma once

namespace vanrik {

// The sidebar's tabs, as far as the editor state asks for them.
enum class TabState : int {
    InsertActor = 7,
    InsertSensor = 8,
    Systems = 10,
};

// The sidebar section to flash.
enum class UISection : int {
    Actuators = 0,
    Sensors = 1,
    Systems = 2,
};

} // namespace vanrik

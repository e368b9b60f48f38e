#pragma once

#include <QtGlobal>

namespace vanrik {

// The four lists of the list window.
enum class TableMode : qint32 { Sensor = 0, Actuator = 1, Favorites = 2, Zones = 3 };

} // namespace vanrik

#pragma once

#include <QtGlobal>

namespace vanrik {

// The three sub-pages of the gallery; the value is also the position of the sub-page's tab.
enum class GallerySubPage : qint32 { ActuatorTypes = 0, SensorTypes = 1, ActuatorCategories = 2 };

} // namespace vanrik

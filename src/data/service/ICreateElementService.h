#pragma once

#include "data/model/VanrikColor.h"

namespace vanrik {

// The plan canvas's element creation, as far as the data layer uses it: the colour a new sensor
// alarm state starts with.
class ICreateElementService
{
public:
    virtual ~ICreateElementService() = default;

    // The default colour of the alarm state with this running number (1 for the first child).
    virtual VanrikColor GetDefaultAlarmStateColor(int index) const { return DefaultAlarmStateColor(index); }

    // 0 red; 2 to 8 a fixed palette; 1 and everything else yellow. Reads no state.
    static VanrikColor DefaultAlarmStateColor(int index) noexcept;
};

} // namespace vanrik

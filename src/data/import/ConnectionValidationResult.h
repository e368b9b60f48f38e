#pragma once

#include "data/import/ConnectionProblems.h"

namespace vanrik {

// The check of a connection matrix: problems of its sensor names and of its actuator names.
struct ConnectionValidationResult
{
    ConnectionProblems Sensors;
    ConnectionProblems Actuators;

    bool HasProblems() const noexcept { return Sensors.HasProblems() || Actuators.HasProblems(); }
};

} // namespace vanrik

#pragma once

#include "data/model/PlanElementType.h"

#include <QString>
#include <memory>

namespace vanrik {

// A property of a sensor or actuator type changed.
struct ElementTypeChangedEventArgs
{
    std::shared_ptr<PlanElementType> ElementType;
    // The changed property's name.
    QString PropertyChange;
};

} // namespace vanrik

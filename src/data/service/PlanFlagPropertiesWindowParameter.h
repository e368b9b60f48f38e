#pragma once

#include "data/model/PlanFlag.h"
#include "utility/NText.h"

#include <memory>

namespace vanrik {

// Navigation parameter. The plan flag whose properties are shown.
struct PlanFlagPropertiesWindowParameter
{
    std::shared_ptr<PlanFlag> Flag;
    NText ScrollToCommentId;
};

} // namespace vanrik

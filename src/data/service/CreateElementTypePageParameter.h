#pragma once

#include "data/model/PlanElementType.h"

#include <memory>
#include <optional>

namespace vanrik {

// Navigation parameter. No ElementType creates a new type.
struct CreateElementTypePageParameter
{
    std::shared_ptr<PlanElementType> ElementType;
    std::optional<bool> IsSensorType;
};

} // namespace vanrik

#pragma once

#include "data/model/PlanElement.h"
#include "utility/NText.h"

#include <memory>

namespace vanrik {

// Navigation parameter. Any InitialTab opens the comments tab.
struct ElementPropertiesPageParameter
{
    std::shared_ptr<PlanElement> Element;
    NText InitialTab;
    NText ScrollToCommentId;
};

} // namespace vanrik

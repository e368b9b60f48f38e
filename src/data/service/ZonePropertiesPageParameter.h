#pragma once

#include "data/model/Zone.h"
#include "utility/NText.h"

#include <memory>

namespace vanrik {

// Navigation parameter. Any InitialTab opens the comments tab.
struct ZonePropertiesPageParameter
{
    std::shared_ptr<vanrik::Zone> Zone;
    NText InitialTab;
    NText ScrollToCommentId;
};

} // namespace vanrik

#pragma once

#include "data/model/VanrikSystem.h"
#include "utility/NText.h"

#include <memory>

namespace vanrik {

// Navigation parameter. InitialTab "comments" opens tab 1, "images" tab 2, anything else tab 0.
struct SystemPropertiesPageParameter
{
    std::shared_ptr<VanrikSystem> System;
    NText InitialTab;
    NText ScrollToCommentId;
};

} // namespace vanrik

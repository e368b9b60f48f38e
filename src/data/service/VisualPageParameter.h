#pragma once

#include "data/service/OpenProjectMessage.h"

namespace vanrik {

// Navigation parameter. The request the project page opens.
struct VisualPageParameter
{
    OpenProjectMessage Message;
};

} // namespace vanrik

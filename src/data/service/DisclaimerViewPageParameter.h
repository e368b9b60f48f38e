#pragma once

#include "data/service/OpenProjectMessage.h"

namespace vanrik {

// Navigation parameter. The request that waits for the disclaimer.
struct DisclaimerViewPageParameter
{
    OpenProjectMessage Message;
};

} // namespace vanrik

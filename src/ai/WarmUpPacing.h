#pragma once

#include <chrono>

namespace vanrik {

// How the warm-up spreads its work: a wait after the project opened, then small batches with pauses, so the
// opening project stays responsive.
struct WarmUpPacing
{
    std::chrono::milliseconds StartDelay{3000};
    int ChunkSize = 8;
    std::chrono::milliseconds PauseBetweenBatches{250};

    friend bool operator==(const WarmUpPacing&, const WarmUpPacing&) = default;
};

} // namespace vanrik

#pragma once

#include "utility/IDelay.h"

namespace vanrik {

class RealDelay final : public IDelay
{
public:
    QCoro::Task<void> delay(std::chrono::milliseconds duration, std::stop_token stop = {}) override;
};

} // namespace vanrik

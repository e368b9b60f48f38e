#pragma once

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <stop_token>

namespace vanrik {

// The one source of waiting, so tests drive time by hand and never sleep.
class IDelay
{
public:
    virtual ~IDelay() = default;
    // Completes after the duration; throws OperationCanceledError once the token is stopped.
    virtual QCoro::Task<void> delay(std::chrono::milliseconds duration, std::stop_token stop = {}) = 0;
};

// Waits with Qt timers on the calling thread's event loop.
std::shared_ptr<IDelay> realDelay();

} // namespace vanrik

#pragma once

#include "utility/Signal.h"

namespace vanrik {

// A repeating timer of the user-interface thread; tests inject a manual one.
class IIntervalTimer
{
public:
    virtual ~IIntervalTimer() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    virtual int IntervalMs() const = 0;

    Signal<> Tick;
};

} // namespace vanrik

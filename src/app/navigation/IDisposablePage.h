#pragma once

namespace vanrik {

// A page that holds something to release in order (timers, connections, subscriptions) when its window closes.
class IDisposablePage
{
public:
    virtual ~IDisposablePage() = default;
    virtual void Dispose() = 0;
};

} // namespace vanrik

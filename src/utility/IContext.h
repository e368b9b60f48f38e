#pragma once

#include <QCoroTask>
#include <functional>

namespace vanrik {

// Runs work on the user-interface thread.
class IContext
{
public:
    virtual ~IContext() = default;
    // Queues the action and returns at once whether it was queued; fails with
    // InvalidOperationError when the context has no thread to run on.
    virtual bool Invoke(std::function<void()> action) = 0;
    // Queues the action and completes once it has run; its failure reaches the awaiter.
    virtual QCoro::Task<void> InvokeAsync(std::function<void()> action) = 0;
    virtual bool isContextThread() const = 0;
};

} // namespace vanrik

#pragma once

#include "utility/IContext.h"

#include <deque>
#include <mutex>

namespace vanrik {

// A context whose queue runs when the test says so (or at once with runImmediately).
class ManualContext final : public IContext
{
public:
    explicit ManualContext(bool runImmediately = false) : m_immediate(runImmediately) {}

    bool Invoke(std::function<void()> action) override;
    QCoro::Task<void> InvokeAsync(std::function<void()> action) override;
    bool isContextThread() const override { return true; }

    // Runs every queued action, including ones queued while running; returns how many ran.
    int runAll();
    std::size_t queued() const;

private:
    bool m_immediate;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

} // namespace vanrik

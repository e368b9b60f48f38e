#include "utility/ManualContext.h"

namespace vanrik {

bool ManualContext::Invoke(std::function<void()> action)
{
    if (m_immediate) {
        action();
        return true;
    }
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(action));
    return true;
}

QCoro::Task<void> ManualContext::InvokeAsync(std::function<void()> action)
{
    // Tests await this from the context's own thread, so the action runs in place.
    action();
    co_return;
}

int ManualContext::runAll()
{
    int count = 0;
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty())
                return count;
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        next();
        ++count;
    }
}

std::size_t ManualContext::queued() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace vanrik

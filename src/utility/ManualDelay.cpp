#include "utility/ManualDelay.h"

#include "utility/Errors.h"

#include <QCoroFuture>

namespace vanrik {

QCoro::Task<void> ManualDelay::delay(std::chrono::milliseconds duration, std::stop_token stop)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    {
        std::lock_guard lock(m_mutex);
        if (duration.count() <= 0 || stop.stop_requested()) {
            promise->finish();
        } else {
            m_pending.push_back({m_now + duration, promise});
        }
    }
    // A stop ends the wait at once, as a real timer's would; otherwise a stopped waiter would hang until the
    // test moves time on.
    std::stop_callback onStop(stop, [this, promise] {
        {
            std::lock_guard lock(m_mutex);
            std::erase_if(m_pending, [&](const Pending& p) { return p.promise == promise; });
        }
        promise->finish();
    });
    co_await future;
    if (stop.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
}

void ManualDelay::advance(std::chrono::milliseconds by)
{
    std::vector<std::shared_ptr<QPromise<void>>> due;
    {
        std::lock_guard lock(m_mutex);
        m_now += by;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->due <= m_now) {
                due.push_back(it->promise);
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& p : due)
        p->finish();
}

std::size_t ManualDelay::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

} // namespace vanrik

#pragma once

#include "utility/IDelay.h"

#include <QFuture>
#include <QPromise>
#include <mutex>
#include <vector>

namespace vanrik {

// Delays that complete only when the test advances time.
class ManualDelay final : public IDelay
{
public:
    QCoro::Task<void> delay(std::chrono::milliseconds duration, std::stop_token stop = {}) override;

    // Moves time on and completes every delay that has become due.
    void advance(std::chrono::milliseconds by);
    std::size_t pendingCount() const;
    std::chrono::milliseconds now() const { return m_now; }

private:
    struct Pending
    {
        std::chrono::milliseconds due;
        std::shared_ptr<QPromise<void>> promise;
    };
    mutable std::mutex m_mutex;
    std::chrono::milliseconds m_now{0};
    std::vector<Pending> m_pending;
};

} // namespace vanrik

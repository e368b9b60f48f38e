#pragma once

#include <QCoroTask>
#include <QPromise>
#include <QUrl>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace vanrik {

// A one-shot result of a redirect channel: the redirect address or the channel's failure. Completing it resumes
// the waiters later through their event loops, never inside the completing call. Thread-safe.
class CallbackSlot
{
public:
    void Complete(QUrl address);
    void Fail(std::exception_ptr failure);
    bool IsSet() const;

    // The address once it is there; rethrows the channel's failure; OperationCanceledError when the token stops
    // first.
    QCoro::Task<QUrl> WaitAsync(std::stop_token stop);

private:
    void wakeAll(std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::optional<QUrl> m_address;
    std::exception_ptr m_failure;
    std::vector<std::shared_ptr<QPromise<void>>> m_waiters;
};

} // namespace vanrik

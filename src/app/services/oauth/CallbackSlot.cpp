#include "app/services/oauth/CallbackSlot.h"

#include "utility/Errors.h"

#include <QCoroFuture>

namespace vanrik {

void CallbackSlot::Complete(QUrl address)
{
    std::unique_lock lock(m_mutex);
    if (m_address || m_failure)
        return;
    m_address = std::move(address);
    wakeAll(lock);
}

void CallbackSlot::Fail(std::exception_ptr failure)
{
    std::unique_lock lock(m_mutex);
    if (m_address || m_failure)
        return;
    m_failure = std::move(failure);
    wakeAll(lock);
}

bool CallbackSlot::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_address || m_failure;
}

void CallbackSlot::wakeAll(std::unique_lock<std::mutex>& lock)
{
    auto waiters = std::move(m_waiters);
    m_waiters.clear();
    lock.unlock();
    for (auto& waiter : waiters)
        waiter->finish();
}

QCoro::Task<QUrl> CallbackSlot::WaitAsync(std::stop_token stop)
{
    auto wake = std::make_shared<QPromise<void>>();
    QFuture<void> future = wake->future();
    wake->start();
    {
        std::lock_guard lock(m_mutex);
        if (m_address || m_failure || stop.stop_requested())
            wake->finish();
        else
            m_waiters.push_back(wake);
    }
    {
        // Finishing twice is harmless: a finished promise ignores it.
        std::stop_callback onStop(stop, [wake] { wake->finish(); });
        co_await future;
    }
    std::lock_guard lock(m_mutex);
    if (m_address)
        co_return *m_address;
    if (m_failure)
        std::rethrow_exception(m_failure);
    throw OperationCanceledError(QStringLiteral("The operation was canceled."));
}

} // namespace vanrik

#include "utility/PoolWork.h"

#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace vanrik {

namespace {

void announce(const void* address) noexcept
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(address));
#else
    (void)address;
#endif
}

void accept(const void* address) noexcept
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(address));
#else
    (void)address;
#endif
}

// Built whole on the submitting thread before the pool sees it; the worker learns of it through its own address,
// which it has without reading anything the submitting thread wrote.
class Job final : public QRunnable
{
public:
    Job(std::function<void()> work, const void* token) : m_work(std::move(work)), m_token(token)
    {
        m_promise.reportStarted();
    }

    QFuture<void> future() { return m_promise.future(); }

    // A failure escaping the work ends the process here rather than leave its future unfinished for ever.
    void run() noexcept override
    {
        accept(this);
        m_work();
        m_work = nullptr;
        announce(m_token);
        m_promise.reportFinished();
    }

private:
    std::function<void()> m_work;
    const void* m_token;
    QFutureInterface<void> m_promise;
};

} // namespace

QFuture<void> PoolWork::Start(std::function<void()> work, const void* token)
{
    auto* job = new Job(std::move(work), token); // deleted by the pool once it has run
    QFuture<void> future = job->future();
    announce(job);
    QThreadPool::globalInstance()->start(job);
    return future;
}

void PoolWork::Received(const void* token) noexcept
{
    accept(token);
}

} // namespace vanrik

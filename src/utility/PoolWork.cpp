#include "utility/PoolWork.h"

#include "utility/HandOver.h"

#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>

namespace vanrik {

namespace {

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
        acceptHandOver(this);
        m_work();
        m_work = nullptr;
        announceHandOver(m_token);
        m_promise.reportFinished();
    }

private:
    std::function<void()> m_work;
    const void* m_token;
    QFutureInterface<void> m_promise;
};

} // namespace

QFuture<void> PoolWork::Start(std::function<void()> work, const void* token, QThreadPool* pool)
{
    auto* job = new Job(std::move(work), token); // deleted by the pool once it has run
    QFuture<void> future = job->future();
    announceHandOver(job);
    (pool ? pool : QThreadPool::globalInstance())->start(job);
    return future;
}

void PoolWork::Received(const void* token) noexcept
{
    acceptHandOver(token);
}

} // namespace vanrik

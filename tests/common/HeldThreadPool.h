#pragma once

#include <QSemaphore>
#include <QThreadPool>

namespace vanrik::test {

// Holds the global thread pool's only thread until Release (or the end of the scope), so work handed to a worker
// visibly waits: what the user-interface thread did itself is done, what it handed over is not. The pool's size
// comes back afterwards; the hold gives up by itself after 30 s, so a test cannot hang on it.
class HeldThreadPool
{
public:
    HeldThreadPool() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->waitForDone(30000);
        pool->setMaxThreadCount(1);
        pool->start([this] {
            m_started.release();
            m_release.tryAcquire(1, 30000);
        });
        m_started.tryAcquire(1, 30000);
    }
    ~HeldThreadPool()
    {
        Release();
        QThreadPool::globalInstance()->waitForDone(30000);
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    HeldThreadPool(const HeldThreadPool&) = delete;
    HeldThreadPool& operator=(const HeldThreadPool&) = delete;

    void Release()
    {
        if (!m_released) {
            m_released = true;
            m_release.release();
        }
    }

private:
    int m_threads;
    bool m_released = false;
    QSemaphore m_started;
    QSemaphore m_release;
};

} // namespace vanrik::test

#include "utility/SerialWriter.h"

namespace vanrik {

SerialWriter::~SerialWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SerialWriter::Post(std::function<void()> job)
{
    if (!job)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        ++m_posted;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void SerialWriter::Drain()
{
    if (OnWriterThread())
        return;
    std::unique_lock lock(m_mutex);
    const unsigned long long target = m_posted;
    m_changed.wait(lock, [&] { return m_done >= target; });
}

bool SerialWriter::OnWriterThread() const
{
    std::lock_guard lock(m_mutex);
    return m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id();
}

void SerialWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        try {
            job();
        } catch (...) {
            // The job reports its own failures; the next job runs all the same.
        }
        // Its captures end here, before a drain that waits for it returns.
        job = nullptr;
        lock.lock();
        ++m_done;
        m_changed.notify_all();
    }
}

} // namespace vanrik

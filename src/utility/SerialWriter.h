#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vanrik {

// Runs jobs one after another, in the order they were posted, on a thread of its own, so that the thread that
// posts them never waits for the disk. The thread starts with the first job. Destruction waits for every posted
// job. A job keeps its own failures: one that escapes is dropped.
class SerialWriter
{
public:
    SerialWriter() = default;
    ~SerialWriter();
    SerialWriter(const SerialWriter&) = delete;
    SerialWriter& operator=(const SerialWriter&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted before the call has run. A job that calls it does not wait for itself.
    void Drain();
    // Whether the calling thread is the one the jobs run on.
    bool OnWriterThread() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    // Jobs posted and jobs finished; a drain waits for the count it saw.
    unsigned long long m_posted = 0;
    unsigned long long m_done = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vanrik

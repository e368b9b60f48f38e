#pragma once

#include "utility/ILogger.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vanrik {

// Marks that an instance runs: the thread "RunningMutexWaiter" waits for an exclusive lock on
// "app-running.lock" in the runtime folder and holds it until the marker is disposed. A second instance
// waits until the first ends. The holder writes its process id into the file and empties it when it lets
// go, so a process id found there by the next holder was left by an owner that died: "abandoned".
class RunningMutex
{
public:
    static constexpr std::chrono::milliseconds kDefaultPollInterval{250};

    explicit RunningMutex(std::shared_ptr<ILogger> logger, QString lockFile = QString(),
                          std::chrono::milliseconds pollInterval = kDefaultPollInterval);
    ~RunningMutex();
    RunningMutex(const RunningMutex&) = delete;
    RunningMutex& operator=(const RunningMutex&) = delete;

    // Ends the wait or the hold and joins the thread; once only.
    void Dispose();
    bool IsHeld() const;

    static QString DefaultLockFile();

private:
    void run();
    // Waits for the cancel signal up to the timeout; true when it was set.
    bool waitForCancel(std::chrono::milliseconds timeout);

    std::shared_ptr<ILogger> m_logger;
    QString m_lockFile;
    std::chrono::milliseconds m_pollInterval;
    mutable std::mutex m_mutex;
    std::condition_variable m_cancelled;
    bool m_cancel = false;
    bool m_held = false;
    bool m_disposed = false;
    std::thread m_thread;
};

} // namespace vanrik

#pragma once

#include <QString>
#include <chrono>

namespace vanrik {

// An exclusive lock shared by the processes (and threads) of the system through a lock file, granted in turn:
// whoever lets go and asks again at once queues behind those already waiting, instead of winning every race
// against them as a polling waiter would lose it. Two one-byte ranges of the file carry open-file-description
// locks, which the kernel hands to blocked waiters: the queue (byte 0) is held while waiting for the lock itself
// (byte 1) and let go once the lock is held, so the next asker waits at the queue behind the one waiting at the
// lock. The lock file is created 0600 and never removed, so every process locks the same inode.
class QueuedFileLock
{
public:
    enum class Result
    {
        Held,
        TimedOut,
        // The lock file cannot be opened or locked (a read-only folder, a file system without locks).
        Unavailable,
    };

    explicit QueuedFileLock(QString path);
    ~QueuedFileLock();
    QueuedFileLock(const QueuedFileLock&) = delete;
    QueuedFileLock& operator=(const QueuedFileLock&) = delete;

    // Waits until the deadline at most; Held at once when this object holds the lock already.
    Result Acquire(std::chrono::steady_clock::time_point deadline);
    void Release() noexcept;
    bool IsHeld() const noexcept { return m_fd >= 0; }
    const QString& Path() const noexcept { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace vanrik

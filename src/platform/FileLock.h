#pragma once

#include <QString>

#include <memory>

namespace vanrik {

// An exclusive flock on a lock file (created 0600 when missing), held while the object lives. It
// serialises work on a shared file between the processes of the system; the lock file itself is
// never removed, so every process locks the same inode.
class FileLock
{
public:
    // Blocks until the lock is held; raises IOError when the lock file cannot be opened or locked.
    explicit FileLock(const QString& path);
    // The lock when no other holder has it, else none; raises IOError when the lock file cannot be opened.
    static std::unique_ptr<FileLock> TryLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : m_fd(fd) {}
    static int openLockFile(const QString& path);

    int m_fd = -1;
};

} // namespace vanrik

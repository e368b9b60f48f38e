#pragma once

#include <QString>

namespace vanrik {

// An exclusive flock on a lock file (created 0600 when missing), held while the object lives. It
// serialises work on a shared file between the processes of the system; the lock file itself is
// never removed, so every process locks the same inode.
class FileLock
{
public:
    // Blocks until the lock is held; raises IOError when the lock file cannot be opened or locked.
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace vanrik

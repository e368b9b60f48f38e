#include "platform/QueuedFileLock.h"

#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vanrik {

namespace {

constexpr off_t kQueueByte = 0;
constexpr off_t kLockByte = 1;

// 0 or the errno of the failed call.
int setLock(int fd, short type, off_t byte, bool wait) noexcept
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

bool isTaken(int error) noexcept
{
    return error == EAGAIN || error == EACCES;
}

// The blocking wait runs on a helper thread, so that the caller can give up at its deadline; a helper whose
// caller gave up lets go as soon as it is granted the lock.
struct Waiter
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    int error = 0;
};

} // namespace

QueuedFileLock::QueuedFileLock(QString path) : m_path(std::move(path)) {}

QueuedFileLock::~QueuedFileLock()
{
    Release();
}

void QueuedFileLock::Release() noexcept
{
    // Closing the only descriptor of the open file description ends its locks.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QueuedFileLock::Result QueuedFileLock::Acquire(std::chrono::steady_clock::time_point deadline)
{
    if (m_fd >= 0)
        return Result::Held;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;

    // Nobody waiting and nobody holding: no thread is needed.
    int error = setLock(fd, F_WRLCK, kQueueByte, false);
    const bool queued = error == 0;
    if (queued) {
        error = setLock(fd, F_WRLCK, kLockByte, false);
        if (error == 0) {
            setLock(fd, F_UNLCK, kQueueByte, false);
            m_fd = fd;
            return Result::Held;
        }
    }
    if (!isTaken(error) || std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return isTaken(error) ? Result::TimedOut : Result::Unavailable;
    }

    auto waiter = std::make_shared<Waiter>();
    try {
        std::thread([waiter, fd, queued] {
            int failure = queued ? 0 : setLock(fd, F_WRLCK, kQueueByte, true);
            if (failure == 0)
                failure = setLock(fd, F_WRLCK, kLockByte, true);
            if (failure == 0)
                setLock(fd, F_UNLCK, kQueueByte, false);
            std::lock_guard lock(waiter->mutex);
            if (waiter->abandoned) {
                ::close(fd);
                return;
            }
            waiter->error = failure;
            waiter->done = true;
            waiter->finished.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
        return Result::Unavailable;
    }
    std::unique_lock lock(waiter->mutex);
    if (!waiter->finished.wait_until(lock, deadline, [&] { return waiter->done; })) {
        waiter->abandoned = true;
        return Result::TimedOut;
    }
    if (waiter->error != 0) {
        ::close(fd);
        return Result::Unavailable;
    }
    m_fd = fd;
    return Result::Held;
}

} // namespace vanrik

#include "app/RunningMutex.h"

#include "app/RuntimeFolder.h"

#include <QByteArray>
#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vanrik {

RunningMutex::RunningMutex(std::shared_ptr<ILogger> logger, QString lockFile, std::chrono::milliseconds pollInterval)
    : m_logger(logger ? std::move(logger) : nullLogger()),
      m_lockFile(lockFile.isEmpty() ? DefaultLockFile() : std::move(lockFile)),
      m_pollInterval(pollInterval)
{
    m_thread = std::thread([this] { run(); });
    m_logger->LogDebug(QStringLiteral("Mutex Waiting Thread Starting"));
}

RunningMutex::~RunningMutex()
{
    Dispose();
}

QString RunningMutex::DefaultLockFile()
{
    return RuntimeFolder::File(QStringLiteral("app-running.lock"));
}

bool RunningMutex::IsHeld() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

void RunningMutex::Dispose()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_disposed)
            return;
        m_disposed = true;
    }
    m_logger->LogInformation(QStringLiteral("Disposing RunningMutex"));
    {
        std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_cancelled.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_logger->LogInformation(QStringLiteral("Disposed RunningMutex"));
}

bool RunningMutex::waitForCancel(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_cancelled.wait_for(lock, timeout, [this] { return m_cancel; });
}

void RunningMutex::run()
{
    pthread_setname_np(pthread_self(), "RunningMutexWai");
    // Below normal priority: the marker only waits.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 5);
    m_logger->LogInformation(QStringLiteral("Mutex Waiting Thread Started"));

    const QByteArray path = m_lockFile.toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_logger->LogCritical(QStringLiteral("Unexpected return value"));
        m_logger->LogInformation(QStringLiteral("Mutex Waiting Thread Ending"));
        return;
    }

    bool owned = false;
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            owned = true;
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_logger->LogCritical(QStringLiteral("Unexpected return value"));
            break;
        }
        if (waitForCancel(m_pollInterval)) {
            m_logger->LogWarning(QStringLiteral("Waiting cancelled"));
            break;
        }
    }

    if (owned) {
        char buffer[32] = {};
        const ssize_t read = ::pread(fd, buffer, sizeof buffer - 1, 0);
        if (read > 0 && QByteArray(buffer, int(read)).trimmed().toLongLong() > 0)
            m_logger->LogWarning(QStringLiteral("Running Mutex was abandoned"));
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size())
            m_logger->LogWarning(QStringLiteral("Could not write the process id into the running marker"));
        // Logged before it is published: whoever sees IsHeld() also finds the entry.
        m_logger->LogInformation(QStringLiteral("Mutex acquired"));
        {
            std::lock_guard lock(m_mutex);
            m_held = true;
        }
        {
            std::unique_lock lock(m_mutex);
            m_cancelled.wait(lock, [this] { return m_cancel; });
        }
        m_logger->LogInformation(QStringLiteral("Wait ended, mutex will be released."));
        // An empty file tells the next holder that this one let go in order.
        if (::ftruncate(fd, 0) != 0)
            m_logger->LogWarning(QStringLiteral("Could not empty the running marker"));
        ::flock(fd, LOCK_UN);
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_logger->LogInformation(QStringLiteral("Mutex Waiting Thread Ending"));
    ::close(fd);
}

} // namespace vanrik

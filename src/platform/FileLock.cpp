#include "platform/FileLock.h"

#include "utility/Errors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vanrik {

int FileLock::openLockFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw IOError(QStringLiteral("Could not lock %1.").arg(path));
    return fd;
}

std::unique_ptr<FileLock> FileLock::TryLock(const QString& path)
{
    const int fd = openLockFile(path);
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return std::unique_ptr<FileLock>(new FileLock(fd));
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return nullptr;
    throw IOError(QStringLiteral("Could not lock %1.").arg(path));
}

FileLock::FileLock(const QString& path)
{
    m_fd = openLockFile(path);
    int rc;
    do
        rc = ::flock(m_fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(m_fd);
        m_fd = -1;
        throw IOError(QStringLiteral("Could not lock %1.").arg(path));
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vanrik

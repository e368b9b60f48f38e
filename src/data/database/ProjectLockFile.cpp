#include "data/database/ProjectLockFile.h"
#include "data/database/ProjectFileErrors.h"
#include "utility/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vanrik {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int handle, const QByteArray& content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(handle, content.constData() + done, std::size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Creates `name` exclusively, locks it and writes `content`; the handle, or -1 with errno set (the file is then gone
// again unless it existed before).
int createLocked(const QByteArray& name, const QByteArray& content)
{
    const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (handle < 0)
        return -1;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 || !writeAll(handle, content)) {
        const int error = errno;
        ::close(handle);
        ::unlink(name.constData());
        errno = error;
        return -1;
    }
    return handle;
}

} // namespace

ProjectLockFile::~ProjectLockFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

void ProjectLockFile::Take(const QString& path, const QByteArray& content)
{
    if (m_handle >= 0)
        throw InvalidOperationError(QStringLiteral("The lock file is already taken."));
    const QByteArray target = QFile::encodeName(path);
    // Written and locked under a name of its own, then linked into place: no other process can find the lock file
    // unlocked while its owner lives, and an existing one is never replaced (link fails with EEXIST).
    const QByteArray temporary = target + ".~" + QByteArray::number(QCoreApplication::applicationPid()) + ".tmp";
    ::unlink(temporary.constData()); // left by a killed process that had this process's id
    int handle = createLocked(temporary, content);
    if (handle < 0)
        throw IOError(QStringLiteral("Could not create the lock file '%1': %2").arg(path, systemError(errno)));
    const int linked = ::link(temporary.constData(), target.constData());
    const int linkError = errno;
    ::unlink(temporary.constData());
    if (linked != 0) {
        ::close(handle);
        if (linkError == EEXIST)
            throw DatabaseFileLockedException();
        // A file system without hard links: the file is created in place and locked at once.
        handle = createLocked(target, content);
        if (handle < 0) {
            if (errno == EEXIST)
                throw DatabaseFileLockedException();
            throw IOError(QStringLiteral("Could not create the lock file '%1': %2").arg(path, systemError(errno)));
        }
    }
    m_path = path;
    m_handle = handle;
}

void ProjectLockFile::Release()
{
    if (m_handle < 0)
        return;
    // Deleted while still locked, so no other process can mistake it for a stale one in between.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_handle);
    m_handle = -1;
}

bool ProjectLockFile::DeleteStale(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return errno == ENOENT;
    bool deleted = false;
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
        // Only the file that was found stale: not one that a new owner has put in its place meanwhile.
        struct stat held {};
        struct stat current {};
        if (::fstat(handle, &held) == 0 && ::stat(name.constData(), &current) == 0 && held.st_ino == current.st_ino
            && held.st_dev == current.st_dev)
            deleted = ::unlink(name.constData()) == 0;
    }
    ::close(handle);
    return deleted;
}

} // namespace vanrik

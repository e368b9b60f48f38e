#include "data/database/ProjectLockFile.h"
#include "data/database/ProjectFileErrors.h"
#include "platform/FileIdentity.h"
#include "utility/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool ProjectLockFile::HeldUnderAnotherName(const QString& ownPath, const QByteArray& identity)
{
    if (identity.isEmpty())
        return false;
    const QFileInfo own(ownPath);
    const QDir folder = own.absoluteDir();
    const QStringList names =
        folder.entryList({QStringLiteral("~$*.lock")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name == own.fileName())
            continue;
        const int handle = ::open(QFile::encodeName(folder.filePath(name)).constData(),
                                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (handle < 0)
            continue;
        char buffer[1024];
        const ssize_t n = ::read(handle, buffer, sizeof buffer);
        bool held = false;
        if (n > 0) {
            const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
            // Only a live owner holds the lock; a file left by a process that ended refuses nothing.
            if (lines.size() >= 3 && lines[2].trimmed() == identity && ::flock(handle, LOCK_SH | LOCK_NB) != 0)
                held = errno == EWOULDBLOCK;
        }
        ::close(handle);
        if (held)
            return true;
    }
    return false;
}

ProjectLockFile::~ProjectLockFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

void ProjectLockFile::Take(const QString& path, const QByteArray& content, const QByteArray& identity)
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
    // Looked for only once the own file is in place: of two processes that come at once, the later one finds the
    // earlier one (or both give up), never neither.
    if (HeldUnderAnotherName(path, identity)) {
        Release();
        throw DatabaseFileLockedException();
    }
}

void ProjectLockFile::Rewrite(const QByteArray& content)
{
    if (m_handle < 0)
        throw InvalidOperationError(QStringLiteral("The lock file is not taken."));
    if (::ftruncate(m_handle, 0) != 0 || ::lseek(m_handle, 0, SEEK_SET) != 0 || !writeAll(m_handle, content))
        throw IOError(QStringLiteral("Could not write the lock file '%1': %2").arg(m_path, systemError(errno)));
}

QByteArray ProjectLockFile::IdentityLine(const QString& path)
{
    const FileIdentity identity = FileIdentity::Of(path);
    if (!identity.exists)
        return {};
    return QByteArray::number(quint64(identity.device)) + ' ' + QByteArray::number(quint64(identity.inode));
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

#include "data/database/HeldProjectEntry.h"

#include "data/database/ProjectFileErrors.h"
#include "platform/FileIdentity.h"
#include "platform/XdgPaths.h"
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

QString heldEntryError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the open handle is still the file named `path` (its last owner may have deleted it meanwhile).
bool handleIsNamed(int handle, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(handle, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_ino == named.st_ino
        && held.st_dev == named.st_dev;
}

} // namespace

HeldProjectEntry::~HeldProjectEntry()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

QString HeldProjectEntry::EntryPathFor(const QString& projectPath)
{
    const FileIdentity identity = FileIdentity::Of(projectPath);
    if (!identity.exists)
        return {};
    return XdgPaths::dataSubFolder(QStringLiteral("HeldProjects")) + u'/' + QString::number(quint64(identity.device))
        + u'-' + QString::number(quint64(identity.inode)) + QStringLiteral(".lock");
}

void HeldProjectEntry::Take(const QString& projectPath)
{
    if (m_handle >= 0)
        throw InvalidOperationError(QStringLiteral("The project entry is already taken."));
    const QString entry = EntryPathFor(projectPath);
    if (entry.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(entry);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (handle < 0)
            throw IOError(QStringLiteral("Could not write '%1': %2").arg(entry, heldEntryError(errno)));
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(handle);
            if (error == EWOULDBLOCK)
                throw DatabaseFileLockedException();
            throw IOError(QStringLiteral("Could not lock '%1': %2").arg(entry, heldEntryError(error)));
        }
        // An owner that let go deletes its entry before it unlocks: a handle to that deleted file is worth nothing.
        if (!handleIsNamed(handle, name)) {
            ::close(handle);
            continue;
        }
        const QByteArray content = QFile::encodeName(projectPath) + '\n'
            + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        if (::ftruncate(handle, 0) == 0)
            (void)!::write(handle, content.constData(), std::size_t(content.size()));
        m_path = entry;
        m_handle = handle;
        return;
    }
    throw IOError(QStringLiteral("Could not take '%1'.").arg(entry));
}

void HeldProjectEntry::Move(const QString& projectPath)
{
    if (m_handle < 0) {
        Take(projectPath);
        return;
    }
    if (EntryPathFor(projectPath) == m_path)
        return;
    const QString oldPath = m_path;
    const int oldHandle = m_handle;
    m_handle = -1;
    try {
        Take(projectPath);
    } catch (...) {
        m_path = oldPath;
        m_handle = oldHandle;
        throw;
    }
    ::unlink(QFile::encodeName(oldPath).constData());
    ::close(oldHandle);
}

void HeldProjectEntry::Release()
{
    if (m_handle < 0)
        return;
    // Deleted while still locked, so no other process can take the deleted file for the live entry.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_handle);
    m_handle = -1;
}

bool HeldProjectEntry::HeldByAnyone(const QString& projectPath)
{
    const QString entry = EntryPathFor(projectPath);
    if (entry.isEmpty())
        return false;
    const int handle = ::open(QFile::encodeName(entry).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    const bool held = ::flock(handle, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return held;
}

} // namespace vanrik

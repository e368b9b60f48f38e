#include "data/database/HeldProjectEntry.h"

#include "data/database/ProjectFileErrors.h"
#include "platform/FileHold.h"
#include "platform/FileIdentity.h"
#include "platform/XdgPaths.h"
#include "utility/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vanrik {

namespace {

QString heldEntryError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

HeldProjectEntry::~HeldProjectEntry()
{
    if (m_handle >= 0)
        ::close(m_handle);
    if (m_fileHandle >= 0)
        ::close(m_fileHandle);
}

int HeldProjectEntry::holdFile(const QString& projectPath)
{
    const int handle = ::open(QFile::encodeName(projectPath).constData(), O_RDWR | O_CLOEXEC);
    if (handle < 0)
        return -1; // SQLite reports what keeps it from the file
    if (FileHold::Take(handle))
        return handle;
    const int error = errno;
    ::close(handle);
    if (error == EAGAIN || error == EACCES)
        throw DatabaseFileLockedException();
    // A file system without such locks: the lock files stand alone.
    return -1;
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
    if (m_handle >= 0 || m_fileHandle >= 0)
        throw InvalidOperationError(QStringLiteral("The project entry is already taken."));
    const QString entry = EntryPathFor(projectPath);
    if (entry.isEmpty())
        return;
    const int fileHandle = holdFile(projectPath);
    try {
        takeEntry(projectPath, entry);
    } catch (...) {
        if (fileHandle >= 0)
            ::close(fileHandle);
        throw;
    }
    m_fileHandle = fileHandle;
}

void HeldProjectEntry::takeEntry(const QString& projectPath, const QString& entry)
{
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
        if (!FileHold::HandleIsNamed(handle, name)) {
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
    const int oldFileHandle = m_fileHandle;
    m_handle = -1;
    m_fileHandle = -1;
    try {
        Take(projectPath);
    } catch (...) {
        m_path = oldPath;
        m_handle = oldHandle;
        m_fileHandle = oldFileHandle;
        throw;
    }
    ::unlink(QFile::encodeName(oldPath).constData());
    ::close(oldHandle);
    if (oldFileHandle >= 0)
        ::close(oldFileHandle);
}

void HeldProjectEntry::Release()
{
    if (m_fileHandle >= 0)
        ::close(m_fileHandle);
    m_fileHandle = -1;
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
    const int file = ::open(QFile::encodeName(projectPath).constData(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        const bool held = FileHold::HeldByAnother(file);
        ::close(file);
        if (held)
            return true;
    }
    const int handle = ::open(QFile::encodeName(entry).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    const bool held = ::flock(handle, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return held;
}

} // namespace vanrik

#include "platform/FileHold.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vanrik {

namespace {

constexpr off_t kHoldByte = off_t(1) << 62;

struct flock holdRange(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kHoldByte;
    range.l_len = 1;
    return range;
}

} // namespace

bool FileHold::Take(int handle)
{
    struct flock range = holdRange(F_WRLCK);
    return ::fcntl(handle, F_OFD_SETLK, &range) == 0;
}

bool FileHold::HeldByAnother(int handle)
{
    struct flock range = holdRange(F_WRLCK);
    return ::fcntl(handle, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

bool FileHold::HandleIsNamed(int handle, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(handle, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_ino == named.st_ino
        && held.st_dev == named.st_dev;
}

bool FileHold::RemoveUnlessHeld(const QString& path, const QStringList& suffixes)
{
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    // Deleted while held here: an owner that takes its hold afterwards finds its name gone and makes another.
    const bool removable = Take(handle) && HandleIsNamed(handle, name);
    if (removable) {
        ::unlink(name.constData());
        for (const QString& suffix : suffixes)
            ::unlink(QFile::encodeName(path + suffix).constData());
    }
    ::close(handle);
    return removable;
}

} // namespace vanrik

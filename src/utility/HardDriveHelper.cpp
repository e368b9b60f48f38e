#include "utility/HardDriveHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace vanrik {

namespace {
bool isNetworkFileSystem(const QByteArray& type)
{
    static const char* const kinds[] = {"nfs", "nfs4", "cifs", "smb", "smb2", "smb3", "smbfs", "ncpfs", "afs",
                                        "coda", "9p", "ceph", "glusterfs", "lustre", "davfs", "fuse.sshfs",
                                        "fuse.davfs2", "fuse.glusterfs", "fuse.rclone", "fuse.smbnetfs"};
    for (const char* kind : kinds)
        if (type == kind)
            return true;
    return false;
}

// The block device's "removable" flag from sysfs (the partition's disk for a partition).
bool isRemovableDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(u'/', -1);
    if (name.isEmpty())
        return false;
    QString sysPath = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    for (int level = 0; level < 2 && !sysPath.isEmpty(); ++level) {
        QFile flag(sysPath + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        sysPath = QFileInfo(sysPath).path();
    }
    return false;
}
} // namespace

QString HardDriveHelper::driveKind(const QByteArray& fileSystemType, bool removable)
{
    if (isNetworkFileSystem(fileSystemType))
        return QStringLiteral("network");
    if (fileSystemType == "tmpfs" || fileSystemType == "ramfs" || fileSystemType == "iso9660" ||
        fileSystemType == "udf" || fileSystemType == "proc" || fileSystemType == "sysfs")
        return QStringLiteral("unknown");
    if (removable)
        return QStringLiteral("removable");
    return QStringLiteral("internal");
}

QString HardDriveHelper::IsOnNetworkDrive(const QString& path)
{
    try {
        if (path.trimmed().isEmpty() || path.contains(QChar(u'\0')))
            return QStringLiteral("error");
        // The drive of the nearest existing folder, as the path itself may not exist yet.
        QFileInfo info(QDir::current().absoluteFilePath(path));
        QString existing = info.absoluteFilePath();
        while (!QFileInfo::exists(existing)) {
            const QString parent = QFileInfo(existing).path();
            if (parent == existing)
                return QStringLiteral("no-drive");
            existing = parent;
        }
        const QStorageInfo storage(existing);
        if (!storage.isValid())
            return QStringLiteral("no-drive");
        return driveKind(storage.fileSystemType(), isRemovableDevice(storage.device()));
    } catch (...) {
        return QStringLiteral("error");
    }
}

} // namespace vanrik

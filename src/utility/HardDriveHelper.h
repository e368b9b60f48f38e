#pragma once

#include <QString>

namespace vanrik {

// The kind of drive that holds a path, as a word for usage statistics.
class HardDriveHelper
{
public:
    // "internal", "network", "removable", "no-drive", "unknown" or "error"; never fails.
    static QString IsOnNetworkDrive(const QString& path);

    // The word for a mounted file system of the given type; `removable` is the block device's flag.
    static QString driveKind(const QByteArray& fileSystemType, bool removable);
};

} // namespace vanrik

#pragma once

#include <QString>
#include <sys/types.h>

namespace vanrik {

// Which file a path names at one moment (device and inode), so a later look can tell whether another
// process has put a different file there meanwhile. A missing file has the empty identity.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;

    static FileIdentity Of(const QString& path);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

} // namespace vanrik

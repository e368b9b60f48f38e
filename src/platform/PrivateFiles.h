#pragma once

#include <QString>

namespace vanrik {

// Files and folders that only the current user may read: the settings and cache databases, logs, keys
// and support archives hold paths and project names.
class PrivateFiles
{
public:
    // Creates the folder and its missing parents; the folder itself, when made here, gets mode 0700.
    // False when it does not exist afterwards.
    static bool CreateFolder(const QString& path);
    // Creates an empty file of mode 0600 unless something is there already (a link is not followed).
    // True when this call made it.
    static bool CreateEmpty(const QString& path);
};

} // namespace vanrik

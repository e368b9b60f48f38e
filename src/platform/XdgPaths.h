#pragma once

#include <QString>

namespace vanrik {

// The per-user folders that stand in for the Windows application-data folders.
class XdgPaths
{
public:
    // $XDG_DATA_HOME/vanrik (default ~/.local/share/vanrik); created on demand, with mode 0700.
    static QString dataFolder();
    // $XDG_CONFIG_HOME/vanrik (default ~/.config/vanrik).
    static QString configFolder();
    // $XDG_CACHE_HOME/vanrik (default ~/.cache/vanrik): what can be made again; not created here.
    static QString cacheFolder();
    // A sub-folder of the data folder, created on demand.
    static QString dataSubFolder(const QString& name);
};

} // namespace vanrik

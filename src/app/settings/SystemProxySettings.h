#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vanrik {

// The desktop's own proxy settings: the network page of the GNOME settings or the proxy page of the KDE settings,
// whichever is installed (the one of the running desktop first). Started as a fixed program found on PATH with
// fixed arguments, never through a shell.
class SystemProxySettings
{
public:
    struct Launch
    {
        QString Program; // absolute path
        QStringList Arguments;
        bool operator==(const Launch&) const = default;
    };

    // The settings program to start, from the folders of the search path and the names of the running desktop
    // (XDG_CURRENT_DESKTOP); none when no known one is installed.
    static std::optional<Launch> Find(const QString& searchPath, const QString& currentDesktop);
    // The same for this process's environment.
    static std::optional<Launch> Find();
    // Starts it detached; false when it could not be started.
    static bool Open(const Launch& launch);
};

} // namespace vanrik

#pragma once

#include <QString>

namespace vanrik {

// Hands a verified package to the desktop's package installer, which asks the user (and an administrator).
class IInstallerLauncher
{
public:
    virtual ~IInstallerLauncher() = default;
    // False when the desktop refused it.
    virtual bool Launch(const QString& packagePath) = 0;
};

} // namespace vanrik

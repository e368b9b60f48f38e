#pragma once

#include "utility/Version.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vanrik {

// The update manifest of the installation that is not installed as a package.
struct UnpackagedUpdaterResponse
{
    Version CurrentVersion;
    // Absolute http(s) address of the installer.
    QString UpdatePath;
    // SHA-256 of the installer in hexadecimal.
    QString UpdateHash;
    std::optional<Version> SkipUpdatePromptFrom;

    // Whether a computed digest (hexadecimal) is the manifest's; letter case does not matter.
    bool HashMatches(QStringView computedHex) const;

    friend bool operator==(const UnpackagedUpdaterResponse&, const UnpackagedUpdaterResponse&) = default;
};

} // namespace vanrik

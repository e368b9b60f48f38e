#pragma once

#include "utility/Version.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vanrik {

// The update manifest of the installation that is not installed as a package.
struct UnpackagedUpdaterResponse
{
    // The newest published version; a manifest without one does not read.
    Version CurrentVersion;
    // Absolute http(s) address of the installer.
    QString UpdatePath;
    // SHA-256 of the installer as 64 lower-case hexadecimal digits.
    QString UpdateHash;
    std::optional<Version> SkipUpdatePromptFrom;

    // Whether a computed digest (lower-case hexadecimal) is exactly the manifest's.
    bool HashMatches(QStringView computedHex) const;

    friend bool operator==(const UnpackagedUpdaterResponse&, const UnpackagedUpdaterResponse&) = default;
};

} // namespace vanrik

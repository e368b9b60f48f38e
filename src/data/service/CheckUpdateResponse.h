#pragma once

#include "utility/NText.h"
#include "utility/Version.h"

#include <optional>

namespace vanrik {

// The outcome of one update check.
struct CheckUpdateResponse
{
    // The user text when the check failed.
    NText ErrorMessage;
    // The manifest's newest published version.
    std::optional<Version> LatestVersion;
    std::optional<Version> SkipUpdatePromptFrom;
    // The manifest was read.
    bool Success = false;
    // The manifest announces a version above the installed one.
    bool UpdateAvailable = false;
};

} // namespace vanrik

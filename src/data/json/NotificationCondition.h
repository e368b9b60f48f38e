#pragma once

#include "utility/NText.h"

#include <optional>

namespace vanrik {

// When a user notification applies: version bounds (dotted version texts; absent or empty sets no bound), once-only
// and packaged-only flags.
struct NotificationCondition
{
    NText MaxVersion;
    NText MinVersion;
    NText MaxWindowsVersion;
    bool ShowOnce = false;
    NText MinWindowsVersion;
    std::optional<bool> PackagedOnly;

    friend bool operator==(const NotificationCondition&, const NotificationCondition&) = default;
};

} // namespace vanrik

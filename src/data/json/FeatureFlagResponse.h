#pragma once

namespace vanrik {

// Feature switches of the preview page.
struct FeatureFlagResponse
{
    bool NavigationEnabled = false;
    bool ConnectionSummary = false;
};

} // namespace vanrik

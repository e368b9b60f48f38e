#pragma once

namespace vanrik {

// Identifies a window for the message-box service and for pages that report their window.
struct VanrikWindowId
{
    int Id = 0;
    int SubId = 0;

    bool operator==(const VanrikWindowId&) const = default;
};

} // namespace vanrik

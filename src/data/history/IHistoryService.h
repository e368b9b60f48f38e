#pragma once

#include "data/settings/RecentProjectEntry.h"

#include <optional>

namespace vanrik {

// The journal of recently opened projects.
class IHistoryService
{
public:
    virtual ~IHistoryService() = default;
    // The last project, when it was not closed normally and was opened less than ten days ago.
    virtual std::optional<RecentProjectEntry> ShouldOfferLastOpenProject() = 0;
};

} // namespace vanrik

#include "data/history/History.h"

#include "data/settings/IAppSettings.h"
#include "utility/IClock.h"

namespace vanrik {

History::History(IAppSettings& settings, std::shared_ptr<IClock> clock) : m_settings(settings), m_clock(std::move(clock)) {}

std::optional<RecentProjectEntry> History::ShouldOfferLastOpenProject()
{
    auto last = m_settings.GetMostRecentProject();
    if (!last || !last->WasOpen)
        return std::nullopt;
    const std::int64_t now = m_clock->utcNow().ticks();
    if (now < last->Opened.utcTicks() + 10 * DateTime::TicksPerDay)
        return last;
    return std::nullopt;
}

} // namespace vanrik

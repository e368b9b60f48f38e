#pragma once

#include "data/history/IHistoryService.h"

#include <memory>

namespace vanrik {

class IAppSettings;
class IClock;

class History : public IHistoryService
{
public:
    History(IAppSettings& settings, std::shared_ptr<IClock> clock);
    std::optional<RecentProjectEntry> ShouldOfferLastOpenProject() override;

private:
    IAppSettings& m_settings;
    std::shared_ptr<IClock> m_clock;
};

} // namespace vanrik

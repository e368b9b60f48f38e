#pragma once

#include "data/service/IInfoBarDismissalService.h"

#include <atomic>
#include <memory>
#include <vector>

namespace vanrik {

class IContext;
class IElementRepository;
class IFloorRepository;
class IVanrikSelectionService;
class IZoneRepository;
class VisualModel;

// Zones added or removed, floors changed, another floor or mode: the bars close at once. Selection and element
// changes close them only on the second one, since the action that opened a bar causes one itself. The
// repositories may raise on other threads, hence the atomic counter.
class InfoBarDismissalService : public IInfoBarDismissalService
{
public:
    InfoBarDismissalService(std::shared_ptr<IZoneRepository> zoneRepository,
                            std::shared_ptr<IFloorRepository> floorRepository, std::shared_ptr<VisualModel> visualModel,
                            std::shared_ptr<IVanrikSelectionService> selectionService,
                            std::shared_ptr<IElementRepository> elementRepository, std::shared_ptr<IContext> context);
    ~InfoBarDismissalService() override;

    void Dispose() override;

private:
    void dismiss();
    void countChange();

    std::shared_ptr<IZoneRepository> m_zones;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<VisualModel> m_visualModel;
    std::shared_ptr<IVanrikSelectionService> m_selection;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IContext> m_context;
    std::atomic<int> m_pending{0};
    std::atomic<bool> m_disposed{false};
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik

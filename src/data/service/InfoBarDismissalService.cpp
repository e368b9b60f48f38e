#include "data/service/InfoBarDismissalService.h"

#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/Errors.h"
#include "utility/IContext.h"

namespace vanrik {

InfoBarDismissalService::InfoBarDismissalService(std::shared_ptr<IZoneRepository> zoneRepository,
                                                 std::shared_ptr<IFloorRepository> floorRepository,
                                                 std::shared_ptr<VisualModel> visualModel,
                                                 std::shared_ptr<IVanrikSelectionService> selectionService,
                                                 std::shared_ptr<IElementRepository> elementRepository,
                                                 std::shared_ptr<IContext> context)
    : m_zones(std::move(zoneRepository)), m_floors(std::move(floorRepository)), m_visualModel(std::move(visualModel)),
      m_selection(std::move(selectionService)), m_elements(std::move(elementRepository)), m_context(std::move(context))
{
    if (!m_zones)
        throw ArgumentNullError(QStringLiteral("zoneRepository"));
    if (!m_floors)
        throw ArgumentNullError(QStringLiteral("floorRepository"));
    if (!m_visualModel)
        throw ArgumentNullError(QStringLiteral("visualModel"));
    if (!m_selection)
        throw ArgumentNullError(QStringLiteral("selectionService"));
    if (!m_elements)
        throw ArgumentNullError(QStringLiteral("elementRepository"));
    if (!m_context)
        throw ArgumentNullError(QStringLiteral("context"));

    m_connections.emplace_back(m_zones->ZoneAddedOrRemoved.connect([this](const IZoneRepository::ZoneChange&) { dismiss(); }));
    m_connections.emplace_back(m_floors->FloorsChanged().connect([this](const FloorsChangedEventArgs&) { dismiss(); }));
    m_connections.emplace_back(m_visualModel->FloorChanged.connect(
        [this](const std::shared_ptr<Floor>&, const std::shared_ptr<Floor>&) { dismiss(); }));
    m_connections.emplace_back(
        m_visualModel->InputStateChanged.connect([this](const void*, ViewInputState, ViewInputState) { dismiss(); }));
    m_connections.emplace_back(m_selection->SelectionChanged.connect(
        [this](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) { countChange(); }));
    m_connections.emplace_back(
        m_elements->OnElementChanged().connect([this](const ElementChangedEventArgs&) { countChange(); }));
}

InfoBarDismissalService::~InfoBarDismissalService() = default;

void InfoBarDismissalService::Dispose()
{
    if (m_disposed.exchange(true))
        return;
    m_connections.clear();
}

void InfoBarDismissalService::countChange()
{
    if (m_pending.fetch_add(1) + 1 >= 2)
        dismiss();
}

void InfoBarDismissalService::dismiss()
{
    if (m_disposed)
        return;
    m_pending.exchange(0);
    DismissInfoBars.emit();
}

} // namespace vanrik

#include "app/floors/FloorEditingServices.h"

#include "app/services/AppDataThumbnailCache.h"
#include "app/services/CategoryLogger.h"
#include "app/floors/FloorEditingNavigation.h"
#include "app/navigation/PageRegistry.h"
#include "app/floors/PdfPageSelector.h"
#include "data/database/IFloorDatabaseService.h"
#include "data/service/FloorTileCache.h"
#include "data/service/IThumbnailCache.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IFocusService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/floors/DimensionEditorViewModel.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "data/viewmodel/project/VisualModel.h"
#include "platform/IPolicySettingsService.h"
#include "platform/XdgPaths.h"
#include "sqlite/IDatabase.h"
#include "uicomponents/PDFImportService.h"
#include "utility/IClock.h"
#include "utility/IContext.h"

namespace vanrik {

void FloorEditingServices::Register(ServiceCollection& s)
{
    constexpr auto Scoped = ServiceLifetime::Scoped;
    s.AddLogger<FloorSelectorViewModel>(QStringLiteral("Vanrik.Data.ViewModel.FloorSelectorViewModel"));
    s.AddLogger<PdfPageSelector>(QStringLiteral("Vanrik.Dudaza.View.FloorEditingViews.PdfPageSelector"));
    s.AddSingleton<IPDFImportService, PDFImportService>();
    s.AddSingleton<IThumbnailCache, AppDataThumbnailCache>();
    // The first floor's tiles between opens, in the user's cache folder.
    s.Add<IFloorTileCache>(ServiceLifetime::Singleton, [](ServiceResolver&) {
        return std::make_shared<FloorTileCache>([] { return XdgPaths::cacheFolder() + QStringLiteral("/PlanTiles"); });
    });

    s.Add<FloorSelectorViewModel>(Scoped, [](ServiceResolver& r) {
        FloorSelectorViewModel::Services v;
        v.visual = r.Require<VisualModel>();
        v.selection = r.Require<IVanrikSelectionService>();
        v.focus = r.Require<IFocusService>();
        v.createElement = r.Require<ICreateElementService>();
        v.floors = r.Require<IFloorRepository>();
        v.floorData = r.Require<IFloorDatabaseService>();
        v.elements = r.Require<IElementRepository>();
        v.zones = r.Require<IZoneRepository>();
        v.project = r.Require<IProjectRepository>();
        v.thumbnails = r.Get<IThumbnailCache>();
        v.context = r.Get<IContext>();
        v.policies = r.Get<IPolicySettingsService>();
        v.projectInfo = r.Require<IProjectInfo>();
        v.messageBox = r.Get<IMessageBoxService>();
        v.pdfImport = r.Require<IPDFImportService>();
        v.analytics = r.Get<IVanrikAnalytics>();
        v.clock = r.Get<IClock>() ? r.Get<IClock>() : systemClock();
        v.logger = r.Require<CategoryLogger<FloorSelectorViewModel>>();
        v.db = r.Get<IDatabase>();
        return std::make_shared<FloorSelectorViewModel>(std::move(v));
    });
    s.Add<DimensionEditorViewModel>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<DimensionEditorViewModel>(r.Get<IProjectInfo>());
    });

    PageRegistry::Register<FloorEditingNavigation>();
    PageRegistry::Register<PdfPageSelector>();
}

} // namespace vanrik

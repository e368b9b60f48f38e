#include "app/projectproperties/ProjectPropertiesServices.h"

#include "app/navigation/PageRegistry.h"
#include "app/projectproperties/AdvancedProjectProperties.h"
#include "app/projectproperties/ComponentOverview.h"
#include "app/projectproperties/ProjectProperties.h"
#include "app/projectproperties/ProjectPropertiesNavigation.h"
#include "app/projectproperties/ShareableOverview.h"
#include "app/services/CategoryLogger.h"
#include "data/database/ProjectDatabase.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/project/VisualModel.h"
#include "data/viewmodel/projectproperties/AdvancedProjectPropertiesVM.h"
#include "data/viewmodel/projectproperties/ProjectOverviewVM.h"
#include "data/viewmodel/projectproperties/ProjectPropertiesViewModel.h"
#include "data/viewmodel/projectproperties/ShareableOverviewVM.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"

namespace vanrik {

void ProjectPropertiesServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.AddLogger<ProjectOverviewVM>(QStringLiteral("Vanrik.Data.ViewModel.ProjectOverviewVM"));
    s.AddLogger<ShareableOverview>(QStringLiteral("Vanrik.Dudaza.View.Overviews.ShareableOverview"));

    s.Add<ProjectPropertiesViewModel>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ProjectPropertiesViewModel>(r.Require<IProjectRepository>(), r.Get<IProjectInfo>(),
                                                            r.Require<IElementRepository>(), r.Get<IMessageBoxService>());
    });
    s.Add<ProjectOverviewVM>(Transient, [](ServiceResolver& r) {
        return ProjectOverviewVM::Create(r.Require<CategoryLogger<ProjectOverviewVM>>(), r.Require<IElementRepository>(),
                                         r.Get<IContext>());
    });

    s.Add<ShareableOverviewVM>(Transient, [](ServiceResolver& r) {
        ShareableOverviewVM::Sources sources;
        sources.floors = r.Require<IFloorRepository>();
        sources.elements = r.Require<IElementRepository>();
        sources.zones = r.Require<IZoneRepository>();
        sources.tags = r.Require<ITagRepository>();
        sources.project = r.Require<IProjectRepository>();
        sources.database = r.Require<IDatabase>();
        sources.settings = r.Get<IAppSettings>();
        sources.context = r.Get<IContext>();
        return ShareableOverviewVM::Create(std::move(sources));
    });
    s.Add<AdvancedProjectPropertiesVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<AdvancedProjectPropertiesVM>(r.Require<IElementRepository>(),
                                                             r.Get<IVanrikSelectionService>(), r.Get<VisualModel>(),
                                                             r.Get<IDelay>() ? r.Get<IDelay>() : realDelay());
    });

    PageRegistry::Register<ProjectPropertiesNavigation>();
    PageRegistry::Register<ProjectProperties>();
    PageRegistry::Register<ComponentOverview>();
    PageRegistry::Register<ShareableOverview>();
    PageRegistry::Register<AdvancedProjectProperties>();
}

} // namespace vanrik

#include "app/gallery/GalleryServices.h"

#include "app/services/CategoryLogger.h"
#include "app/gallery/CreatePlanElement.h"
#include "app/lists/FavoritesList.h"
#include "app/gallery/Gallery.h"
#include "app/gallery/LogoCreator.h"
#include "app/navigation/PageRegistry.h"
#include "app/gallery/MigrateConfiguration.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/gallery/CreatePlanElementVM.h"
#include "data/viewmodel/lists/FavoritesListVM.h"
#include "data/viewmodel/gallery/GalleryVM.h"
#include "utility/IContext.h"
#include "utility/QtIntervalTimer.h"

namespace vanrik {

void GalleryServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.AddLogger<Gallery>(QStringLiteral("Vanrik.Dudaza.View.Gallery"));
    s.AddLogger<LogoCreator>(QStringLiteral("Vanrik.Dudaza.View.LogoCreator"));
    s.AddLogger<GalleryVM>(QStringLiteral("Vanrik.Dudaza.ViewModel.GalleryVM"));
    s.Add<GalleryVM>(Transient, [](ServiceResolver& r) {
        GalleryVM::Services v;
        v.types = r.Require<IElementTypeRepository>();
        v.tags = r.Require<ITagRepository>();
        v.windows = r.Get<IOpenDudazaWindowService>();
        v.messageBoxes = r.Get<IMessageBoxService>();
        v.configuration = r.Get<IElementConfigurationService>();
        v.projects = r.Require<IProjectRepository>();
        v.projectInfo = r.Get<IProjectInfo>();
        v.elements = r.Require<IElementRepository>();
        v.throttleTimer = std::make_shared<QtIntervalTimer>();
        v.logger = r.Require<CategoryLogger<GalleryVM>>();
        return std::make_shared<GalleryVM>(std::move(v));
    });
    s.Add<CreatePlanElementVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<CreatePlanElementVM>(r.Require<IElementTypeRepository>(), r.Require<IContext>(),
                                                     r.Require<IMessageBoxService>(), r.Get<IProjectInfo>());
    });
    s.Add<FavoritesListVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<FavoritesListVM>(r.Require<ITagRepository>(), r.Get<IVanrikSelectionService>(),
                                                 r.Get<IProjectInfo>());
    });

    PageRegistry::Register<Gallery>();
    PageRegistry::Register<CreatePlanElement>();
    PageRegistry::Register<LogoCreator>();
    PageRegistry::Register<FavoritesList>();
    PageRegistry::Register<MigrateConfiguration>();
}

} // namespace vanrik

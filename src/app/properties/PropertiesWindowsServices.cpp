#include "app/properties/PropertiesWindowsServices.h"

#include "app/services/CategoryLogger.h"
#include "app/properties/ElementPropertiesWindow.h"
#include "app/properties/ImagesList.h"
#include "app/navigation/PageRegistry.h"
#include "app/properties/PlanFlagPropertiesWindow.h"
#include "app/properties/SystemPropertiesWindow.h"
#include "app/properties/ZonePropertiesWindow.h"
#include "data/repositories/IAttachmentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/CurrentSidebar.h"
#include "data/viewmodel/properties/ElementPropertiesViewModel.h"
#include "data/viewmodel/checker/IErrorCheckingListViewState.h"
#include "data/viewmodel/properties/PlanFlagPropertiesViewModel.h"
#include "data/viewmodel/properties/SystemPropertiesViewModel.h"
#include "data/viewmodel/properties/ZonePropertiesViewModel.h"
#include "data/viewmodel/properties/attachments/ImagesListVM.h"
#include "utility/IClock.h"
#include "utility/IDelay.h"

namespace vanrik {

void PropertiesWindowsServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.Add<CurrentSidebar>(ServiceLifetime::Scoped, [](ServiceResolver&) { return std::make_shared<CurrentSidebar>(); });
    s.Add<ElementPropertiesViewModel>(Transient, [](ServiceResolver& r) {
        ElementPropertiesViewModel::Services v;
        v.elements = r.Require<IElementRepository>();
        v.tags = r.Require<ITagRepository>();
        v.attachments = r.Get<IAttachmentRepository>();
        v.selection = r.Get<IVanrikSelectionService>();
        v.create = r.Get<ICreateElementService>();
        v.projectInfo = r.Get<IProjectInfo>();
        v.projects = r.Get<IProjectRepository>();
        v.zenState = r.Get<IErrorCheckingListViewState>();
        return std::make_shared<ElementPropertiesViewModel>(std::move(v));
    });
    s.Add<ZonePropertiesViewModel>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ZonePropertiesViewModel>(r.Get<IProjectInfo>(), r.Get<IAttachmentRepository>());
    });
    s.Add<SystemPropertiesViewModel>(Transient, [](ServiceResolver& r) {
        const auto sidebar = r.Get<CurrentSidebar>();
        std::shared_ptr<IDelay> delay = r.Get<IDelay>();
        return std::make_shared<SystemPropertiesViewModel>(r.Get<IAttachmentRepository>(),
                                                           sidebar ? sidebar->Get() : nullptr,
                                                           delay ? delay : realDelay());
    });
    s.Add<PlanFlagPropertiesViewModel>(Transient, [](ServiceResolver& r) {
        return std::make_shared<PlanFlagPropertiesViewModel>(r.Get<IAttachmentRepository>());
    });

    s.AddLogger<ImagesList>(QStringLiteral("Vanrik.Dudaza.View.ImagesList"));
    s.AddLogger<ImagesListVM>(QStringLiteral("Vanrik.Data.ViewModel.Attachments.ImagesListVM"));
    s.Add<ImagesListVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ImagesListVM>(r.Require<IAttachmentRepository>(), r.Get<IMessageBoxService>(),
                                              r.Get<IProjectInfo>(), r.Require<CategoryLogger<ImagesListVM>>(),
                                              r.Get<IClock>());
    });

    PageRegistry::Register<ElementPropertiesWindow>();
    PageRegistry::Register<ZonePropertiesWindow>();
    PageRegistry::Register<SystemPropertiesWindow>();
    PageRegistry::Register<PlanFlagPropertiesWindow>();
}

} // namespace vanrik

#include "app/services/WindowServices.h"

#include "app/services/BrandLauncher.h"
#include "app/services/DefaultBrowserInfo.h"
#include "app/services/WindowsDeviceDetailsProvider.h"
#include "data/settings/OnlineAddresses.h"
#include "app/services/CategoryLogger.h"
#include "app/services/LocalSecretManager.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/IExplorerService.h"
#include "data/service/IImportExportComments.h"
#include "data/service/ILoginService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/repositories/IFloorRepository.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/project/BackstageViewModel.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/viewmodel/project/MainMenuVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "app/services/WindowsColorDisplayNameProvider.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IAnalyticsEventService.h"
#include "data/service/IColorDisplayNameProvider.h"
#include "data/service/ISemanticSearchService.h"
#include "data/viewmodel/search/FindControlVM.h"
#include "utility/IContext.h"
#include "utility/IClock.h"

namespace vanrik {

// Named only for their loggers' categories: the registration needs no view.
class FindControl;
class MainMenu;
class Visual;

void WindowServices::RegisterShell(ServiceCollection& s)
{
    s.AddLogger<DudazaWindowsInFrames>(QStringLiteral("Vanrik.Dudaza.Components.Services.DudazaWindowsInFrames"));
    s.AddLogger<BrandLauncher>(QStringLiteral("Vanrik.Dudaza.BrandLauncher"));
    s.AddLogger<AuxWindow>(QStringLiteral("Vanrik.Dudaza.AuxWindow"));
    s.Add<IVanrikWebLauncher>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<BrandLauncher>(r.Require<CategoryLogger<BrandLauncher>>());
    });
    s.Add<DudazaWindowsInFrames>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        const LocalSecrets secrets = LocalSecretManager().Fetch();
        return std::make_shared<DudazaWindowsInFrames>(r.Require<CategoryLogger<DudazaWindowsInFrames>>(),
                                                       r.Require<IVanrikWebLauncher>(),
                                                       QUrl(secrets.WebServiceAddress));
    });
    s.AddForward<IOpenDudazaWindowService, DudazaWindowsInFrames>(ServiceLifetime::Singleton);
    s.AddLogger<DefaultBrowserInfo>(QStringLiteral("Vanrik.Dudaza.Services.DefaultBrowserInfo"));
    s.Add<DefaultBrowserInfo>(ServiceLifetime::Singleton, [](ServiceResolver& r) {
        return std::make_shared<DefaultBrowserInfo>(r.Require<CategoryLogger<DefaultBrowserInfo>>());
    });
    s.Add<IDeviceDetailsProvider>(ServiceLifetime::Singleton,
                                  [](ServiceResolver&) { return std::make_shared<WindowsDeviceDetailsProvider>(); });
    s.Add<OnlineAddresses>(ServiceLifetime::Singleton,
                           [](ServiceResolver&) { return std::make_shared<OnlineAddresses>(OnlineAddresses::FromBuild()); });
}

void WindowServices::RegisterProject(ServiceCollection& s)
{
    s.AddLogger<AuxWindowInstanceManager>(QStringLiteral("Vanrik.Dudaza.AuxWindowInstanceManager"));
    s.Add<AuxWindowInstanceManager>(ServiceLifetime::Scoped, [](ServiceResolver& r) {
        return AuxWindowInstanceManager::Create(r.Require<IZoneRepository>(), r.Require<IElementRepository>(),
                                                r.Require<IPlanFlagRepository>(), r.Require<ITagRepository>(),
                                                r.Get<IVanrikTelemetry>(),
                                                r.Require<CategoryLogger<AuxWindowInstanceManager>>());
    });
    s.AddLogger<MainMenuVM>(QStringLiteral("Vanrik.Data.ViewModel.MainMenuVM"));
    s.AddLogger<MainMenu>(QStringLiteral("Vanrik.Dudaza.View.MainMenu"));
    s.AddLogger<Visual>(QStringLiteral("Vanrik.Dudaza.View.Visual"));
    // The find bar: one model per project; colour names for the descriptions of zones.
    s.AddLogger<FindControl>(QStringLiteral("Vanrik.Dudaza.View.FindControl"));
    s.Add<IColorDisplayNameProvider>(ServiceLifetime::Singleton, [](ServiceResolver&) {
        return std::shared_ptr<WindowsColorDisplayNameProvider>(&WindowsColorDisplayNameProvider::Instance(),
                                                                [](WindowsColorDisplayNameProvider*) {});
    });
    s.Add<FindControlVM>(ServiceLifetime::Scoped, [](ServiceResolver& r) {
        FindControlVM::Services v;
        v.elements = r.Require<IElementRepository>();
        v.tags = r.Require<ITagRepository>();
        v.zones = r.Require<IZoneRepository>();
        v.floors = r.Require<IFloorRepository>();
        v.projectInfo = r.Require<IProjectInfo>();
        v.comments = r.Require<ICommentRepository>();
        v.analytics = r.Get<IAnalyticsEventService>();
        v.telemetry = r.Get<IVanrikTelemetry>();
        v.semanticSearch = r.Get<ISemanticSearchService>();
        v.colorNames = r.Get<IColorDisplayNameProvider>();
        v.context = r.Get<IContext>();
        return std::make_shared<FindControlVM>(std::move(v));
    });
    s.Add<MainMenuVM>(ServiceLifetime::Scoped, [](ServiceResolver& r) {
        MainMenuVM::Services m;
        m.logger = r.Require<CategoryLogger<MainMenuVM>>();
        m.projectInfo = r.Require<IProjectInfo>();
        m.selection = r.Require<IVanrikSelectionService>();
        m.canvasSettings = r.Require<IDrawingCanvasSettings>();
        m.windows = r.Require<IOpenDudazaWindowService>();
        m.messages = r.Get<IMessageBoxService>();
        m.model = r.Require<VisualModel>();
        m.explorer = r.Get<IExplorerService>();
        m.comments = r.Get<IImportExportComments>();
        m.floors = r.Require<IFloorRepository>();
        m.zones = r.Require<IZoneRepository>();
        m.clock = r.Get<IClock>();
        return std::make_shared<MainMenuVM>(std::move(m));
    });
    s.Add<BackstageViewModel>(ServiceLifetime::Scoped, [](ServiceResolver& r) {
        return std::make_shared<BackstageViewModel>(r.Require<IOpenDudazaWindowService>(), r.Require<VisualModel>(),
                                                    r.Get<IAppSettings>(), r.Require<IProjectInfo>(),
                                                    r.Get<ILoginService>());
    });
}

} // namespace vanrik

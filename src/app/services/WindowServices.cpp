#include "app/services/WindowServices.h"

#include "app/services/BrandLauncher.h"
#include "app/services/CategoryLogger.h"
#include "app/services/LocalSecretManager.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/AuxWindowInstanceManager.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IPlanFlagRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/DudazaWindowsInFrames.h"
#include "data/service/IVanrikTelemetry.h"

namespace vanrik {

void WindowServices::RegisterShell(ServiceCollection& s)
{
    s.AddLogger<DudazaWindowsInFrames>(QStringLiteral("Vanrik.Dudaza.DudazaWindowsInFrames"));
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
}

} // namespace vanrik

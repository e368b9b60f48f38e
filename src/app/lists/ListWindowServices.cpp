#include "app/lists/ListWindowServices.h"

#include "app/lists/PropertiesTableWindow.h"
#include "app/lists/PropertiesTableWindowNavigation.h"
#include "app/lists/ZoneTableWindow.h"
#include "app/navigation/PageRegistry.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "data/viewmodel/lists/ZoneTableViewModel.h"

namespace vanrik {

void ListWindowServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.Add<PropertiesTableVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<PropertiesTableVM>(r.Require<IElementRepository>(), r.Get<ITagRepository>());
    });
    s.Add<ZoneTableViewModel>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ZoneTableViewModel>(r.Require<IZoneRepository>(), r.Get<IProjectInfo>());
    });

    PageRegistry::Register<PropertiesTableWindowNavigation>();
    PageRegistry::Register<PropertiesTableWindow>();
    PageRegistry::Register<ZoneTableWindow>();
}

} // namespace vanrik

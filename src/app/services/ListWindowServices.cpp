#include "app/services/ListWindowServices.h"

#include "app/views/ElementList/PropertiesTableWindow.h"
#include "app/views/ElementList/PropertiesTableWindowNavigation.h"
#include "app/views/ElementList/ZoneTableWindow.h"
#include "app/views/PageRegistry.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/PropertiesTableVM.h"
#include "data/viewmodel/ZoneTableViewModel.h"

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

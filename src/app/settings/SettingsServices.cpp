#include "app/settings/SettingsServices.h"

#include "app/navigation/PageRegistry.h"
#include "app/settings/About.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsPage.h"

namespace vanrik {

void SettingsServices::Register(ServiceCollection&)
{
    PageRegistry::Register<SettingsNavigation>();
    PageRegistry::Register<SettingsPage>();
    PageRegistry::Register<About>();
}

} // namespace vanrik

#include "app/start/StartViewsServices.h"

#include "app/navigation/PageRegistry.h"
#include "app/start/AcceptFirstRunDisclaimer.h"
#include "app/start/NewProjGuide.h"
#include "app/start/NewQuilletProjGuide.h"
#include "app/start/ProjectView.h"
#include "app/start/WelcomeView.h"

namespace vanrik {

void StartViewsServices::Register(ServiceCollection&)
{
    PageRegistry::Register<AcceptFirstRunDisclaimer>();
    PageRegistry::Register<WelcomeView>();
    PageRegistry::Register<ProjectView>();
    PageRegistry::Register<NewProjGuide>();
    PageRegistry::Register<NewQuilletProjGuide>();
}

} // namespace vanrik

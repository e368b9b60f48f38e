#include "app/devtools/TestDataServices.h"

#include "app/navigation/PageRegistry.h"
#include "app/devtools/TestDataGenerator.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/CreateZoneService.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/devtools/TestDataGeneratorVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/IContext.h"

namespace vanrik {

void TestDataServices::Register(ServiceCollection& s)
{
    s.Add<TestDataGeneratorVM>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        return std::make_shared<TestDataGeneratorVM>(
            r.Require<ICreateElementService>(), r.Require<IElementRepository>(), r.Require<IFloorRepository>(),
            r.Require<IElementTypeRepository>(), r.Require<ITagRepository>(), r.Require<IVanrikSelectionService>(),
            r.Require<VisualModel>(), r.Require<IContext>(), r.Require<CreateZoneService>());
    });
    s.AddLogger<TestDataGenerator>(QStringLiteral("Vanrik.Dudaza.View.TestDataGenerator"));
    PageRegistry::Register<TestDataGenerator>();
}

} // namespace vanrik

#include "app/import/ImportServices.h"

#include "app/export/ExportSuccess.h"
#include "app/import/ImportPage.h"
#include "app/navigation/PageRegistry.h"
#include "data/import/Importer.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/viewmodel/import/ImportViewModel.h"
#include "sqlite/IDatabase.h"
#include "utility/IDelay.h"

namespace vanrik {

void ImportServices::Register(ServiceCollection& s)
{
    s.Add<IImporter>(ServiceLifetime::Scoped, [](ServiceResolver& r) {
        // Without a delay service of its own the import still lets the window breathe between rows.
        std::shared_ptr<IDelay> delay = r.Get<IDelay>();
        return std::make_shared<Importer>(r.Require<ICreateElementService>(), r.Require<IElementRepository>(),
                                          r.Require<IFloorRepository>(), r.Require<IElementTypeRepository>(),
                                          r.Require<ITagRepository>(), delay ? delay : realDelay(),
                                          r.Get<IDatabase>());
    });
    s.Add<ImportViewModel>(ServiceLifetime::Transient, [](ServiceResolver& r) {
        std::shared_ptr<IDelay> delay = r.Get<IDelay>();
        return std::make_shared<ImportViewModel>(r.Require<IElementTypeRepository>(), r.Require<IImporter>(),
                                                 r.Require<IElementRepository>(), delay ? delay : realDelay());
    });
    PageRegistry::Register<ImportPage>();
    PageRegistry::Register<ExportSuccess>();
}

} // namespace vanrik

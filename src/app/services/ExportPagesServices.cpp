#include "app/services/ExportPagesServices.h"

#include "app/services/CategoryLogger.h"
#include "app/views/ExportCSV.h"
#include "app/views/JsonExport.h"
#include "app/views/PageRegistry.h"
#include "data/export/ElementDocumentationRendererHTML.h"
#include "data/export/JsonExporter.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/ExportCSVVM.h"
#include "platform/IStateSaverFactory.h"
#include "utility/IClock.h"

namespace vanrik {

void ExportPagesServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.AddLogger<ExportCSV>(QStringLiteral("Vanrik.Dudaza.View.ExportCSV"));
    s.AddLogger<JsonExport>(QStringLiteral("Vanrik.Dudaza.View.Export.JsonExport"));
    s.Add<ExportCSVVM>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ExportCSVVM>(r.Require<IElementRepository>(), r.Get<IProjectInfo>(),
                                             r.Get<IStateSaverFactory>(), r.Get<IClock>());
    });
    s.Add<JsonExporter>(Transient, [](ServiceResolver& r) {
        return std::make_shared<JsonExporter>(r.Require<IElementRepository>(), r.Require<IElementTypeRepository>(),
                                              r.Require<ITagRepository>(), r.Require<IFloorRepository>(),
                                              r.Require<IZoneRepository>());
    });
    s.Add<ElementDocumentationRendererHTML>(Transient, [](ServiceResolver& r) {
        return std::make_shared<ElementDocumentationRendererHTML>(r.Require<IElementConfigurationService>());
    });

    PageRegistry::Register<ExportCSV>();
    PageRegistry::Register<JsonExport>();
}

} // namespace vanrik

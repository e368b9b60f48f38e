#include "app/export/ExportPagesServices.h"

#include "app/services/CategoryLogger.h"
#include "app/services/SaveFolders.h"
#include "app/export/ExportCSV.h"
#include "app/export/ExportNavigation.h"
#include "app/export/ExportPage.h"
#include "app/export/ExportQuilletPage.h"
#include "app/export/ExportPDFPage.h"
#include "app/export/JsonExport.h"
#include "app/navigation/PageRegistry.h"
#include "data/export/ElementDocumentationRendererHTML.h"
#include "data/export/JsonExporter.h"
#include "data/export/PdfElementTypeIndex.h"
#include "data/export/PdfLibraryInitializer.h"
#include "data/export/PdfRenderer.h"
#include "data/export/PdfZoneIndex.h"
#include "data/database/IFloorDatabaseService.h"
#include "data/repositories/IProjectRepository.h"
#include "data/settings/IAppSettings.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IElementConfigurationService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/export/ExportCSVVM.h"
#include "data/viewmodel/export/ExportPDFVM.h"
#include "platform/IStateSaverFactory.h"
#include "sqlite/IDatabase.h"
#include "utility/IClock.h"

namespace vanrik {

void ExportPagesServices::Register(ServiceCollection& s)
{
    constexpr auto Transient = ServiceLifetime::Transient;
    s.AddLogger<ExportCSV>(QStringLiteral("Vanrik.Dudaza.View.ExportCSV"));
    s.AddLogger<JsonExport>(QStringLiteral("Vanrik.Dudaza.View.Export.JsonExport"));
    s.AddLogger<ExportPDFPage>(QStringLiteral("Vanrik.Dudaza.View.ExportPDFPage"));
    s.AddLogger<ExportPage>(QStringLiteral("Vanrik.Dudaza.View.ExportPage"));
    s.AddLogger<ExportQuilletPage>(QStringLiteral("Vanrik.Dudaza.View.ExportQuilletPage"));
    s.AddLogger<PdfRenderer>(QStringLiteral("Vanrik.Data.Export.PdfRenderer"));
    // The folders the exports were saved to are remembered while the project is open.
    s.Add<SaveFolders>(ServiceLifetime::Scoped, [](ServiceResolver& r) {
        const auto database = r.Get<IDatabase>();
        return std::make_shared<SaveFolders>(database ? database->Path() : QString());
    });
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

    s.Add<PdfRenderer>(Transient, [](ServiceResolver& r) {
        return std::make_shared<PdfRenderer>(r.Get<IAppSettings>(), r.Require<IProjectRepository>(),
                                             r.Require<IZoneRepository>(), r.Require<IElementRepository>(),
                                             r.Require<IFloorRepository>(), r.Get<IProjectInfo>(),
                                             r.Require<IFloorDatabaseService>(), r.Require<CategoryLogger<PdfRenderer>>());
    });
    // The legend's writers set up their fonts before they are handed out.
    s.Add<PdfZoneIndex>(Transient, [](ServiceResolver& r) {
        PdfLibraryInitializer::EnsureInitialized();
        return std::make_shared<PdfZoneIndex>(r.Get<IAppSettings>(), r.Require<IProjectRepository>(), r.Get<IClock>(),
                                              r.Require<IZoneRepository>(), r.Require<IFloorRepository>());
    });
    s.Add<PdfElementTypeIndex>(Transient, [](ServiceResolver& r) {
        PdfLibraryInitializer::EnsureInitialized();
        return std::make_shared<PdfElementTypeIndex>(r.Get<IAppSettings>(), r.Require<IProjectRepository>(),
                                                     r.Get<IClock>(), r.Require<PdfZoneIndex>(),
                                                     r.Require<IElementRepository>(), r.Get<IProjectInfo>());
    });
    s.Add<ExportPDFVM>(Transient, [](ServiceResolver& r) {
        return ExportPDFVM::Create(r.Require<IFloorRepository>(), r.Require<IProjectRepository>(),
                                   r.Get<IStateSaverFactory>(), r.Require<PdfRenderer>(),
                                   r.Require<PdfElementTypeIndex>(), r.Get<IProjectInfo>());
    });

    PageRegistry::Register<ExportNavigation>();
    PageRegistry::Register<ExportPage>();
    PageRegistry::Register<ExportQuilletPage>();
    PageRegistry::Register<ExportCSV>();
    PageRegistry::Register<ExportPDFPage>();
    PageRegistry::Register<JsonExport>();
}

} // namespace vanrik

#include "app/documentation/DocumentationServices.h"

#include "app/documentation/DocumentationGenerationService.h"
#include "app/documentation/DudazaDocumentationViewer.h"
#include "app/services/CategoryLogger.h"
#include "app/views/PageRegistry.h"

namespace vanrik {

void DocumentationServices::Register(ServiceCollection& s)
{
    s.AddLogger<DudazaDocumentationViewer>(QStringLiteral("Vanrik.Dudaza.DocumentationGeneration.DudazaDocumentationViewer"));
    s.Add<IDocumentationGeneration>(ServiceLifetime::Scoped,
                                    [](ServiceResolver&) { return std::make_shared<DocumentationGenerationService>(); });
    PageRegistry::Register<DudazaDocumentationViewer>();
}

} // namespace vanrik

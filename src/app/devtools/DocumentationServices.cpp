#include "app/devtools/DocumentationServices.h"

#include "app/devtools/DocumentationGenerationService.h"
#include "app/devtools/DudazaDocumentationViewer.h"
#include "app/services/CategoryLogger.h"
#include "app/navigation/PageRegistry.h"

namespace vanrik {

void DocumentationServices::Register(ServiceCollection& s)
{
    s.AddLogger<DudazaDocumentationViewer>(QStringLiteral("Vanrik.Dudaza.DocumentationGeneration.DudazaDocumentationViewer"));
    s.Add<IDocumentationGeneration>(ServiceLifetime::Scoped,
                                    [](ServiceResolver&) { return std::make_shared<DocumentationGenerationService>(); });
    PageRegistry::Register<DudazaDocumentationViewer>();
}

} // namespace vanrik

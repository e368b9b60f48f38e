#include "data/export/PdfLibraryInitializer.h"

#include <QFont>
#include <mutex>

namespace vanrik {

void PdfLibraryInitializer::EnsureInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] { QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans")); });
}

} // namespace vanrik

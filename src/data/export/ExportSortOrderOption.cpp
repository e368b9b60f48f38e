#include "data/export/ExportSortOrderOption.h"

namespace vanrik {

QList<ExportSortOrderOption> ExportSortOrderOption::Options()
{
    return {
        {QStringLiteral("Standard"), ExportSortOrder::Standard},
        {QStringLiteral("Alphabetisch"), ExportSortOrder::Alphabetical},
        {QStringLiteral("Adressierung"), ExportSortOrder::Adressierung},
    };
}

} // namespace vanrik

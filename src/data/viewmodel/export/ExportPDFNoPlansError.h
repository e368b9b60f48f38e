#pragma once

#include "utility/Errors.h"

namespace vanrik {

// The page mode selects no floor, so there is no plan to print.
class ExportPDFNoPlansError : public InvalidOperationError
{
public:
    ExportPDFNoPlansError() : InvalidOperationError(QStringLiteral("The page mode selects no floor to print.")) {}
};

} // namespace vanrik

#pragma once

#include "utility/NText.h"

#include <QString>

namespace vanrik {

// Navigation parameter. Opens the export pages on a sub-page ("matrix", "pdf", ...); Option "sensorlist" or
// "actuatorlist" preselects a list export.
struct ExportPageParameter
{
    QString InitialSubPage;
    NText Option;
};

} // namespace vanrik

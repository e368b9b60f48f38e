#pragma once

#include "data/export/ExportType.h"
#include "utility/NText.h"

#include <QString>

namespace vanrik {

// The file-name and description texts the export pages show per export kind, in the user-interface language.
// The effective kinds AggregatedPruefbuch and MinimalPruefplan have neither.
class ExportTypeTexts
{
public:
    ExportTypeTexts() = delete;

    static NText FileName(ExportType type);
    // The inspection book and plan have a Swiss variant, used when the project's region is "de-CH".
    static NText Description(ExportType type, const QString& region);
};

} // namespace vanrik

#pragma once

#include "data/export/ExportSortOrder.h"
#include "data/export/ExportType.h"
#include "data/export/ZoneFilter.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vanrik {

// The export settings that the live preview renders.
struct FlagPostResponse
{
    bool GroupBySystem = false;
    bool GroupByCategory = false;
    bool FilterActuatorCategories = false;
    // -1 stands for a category without identifier.
    std::vector<std::int64_t> SelectedActuatorCategories;
    std::vector<std::int64_t> SelectedSystemsAndSubsystems;
    vanrik::ZoneFilter ZoneFilter = vanrik::ZoneFilter::ShowAllZones;
    std::optional<std::int64_t> SelectedZoneId;
    bool FilterSensors = false;
    // The sensor's export identifier in the 36-character form, or "".
    QString SelectedSensorId;
    // Base, system and sub-system colour as "#RRGGBBAA", and the text colour for each.
    std::vector<QString> ExportColors;
    std::vector<QString> ExportTextColors;
    ExportType SelectedExportType = ExportType::CompleteMatrix;
    vanrik::ExportSortOrder ExportSortOrder = vanrik::ExportSortOrder::Standard;
};

} // namespace vanrik

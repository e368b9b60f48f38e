#pragma once

namespace vanrik {

// What a plan PDF shows; passed by value.
struct PDFExportOptions
{
    bool OptimiseOutput = false;
    bool ShowDate = false;
    bool ShowZoneKey = false;
    bool OutputZones = false;
    bool OutputSensors = false;
    bool OutputActuators = false;
    bool ShowZoneLabels = false;
    bool NewExportMode = false;
};

} // namespace vanrik

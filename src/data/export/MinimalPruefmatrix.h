#pragma once

#include "data/export/MinimalMatrixExporter.h"

namespace vanrik {

// The minimal matrix as an inspection form: numbered scenarios, a check-box column beside every sensor column,
// and in a block of several sensors a field for the source chosen on site.
class MinimalPruefmatrix : public MinimalMatrixExporter
{
public:
    using MinimalMatrixExporter::MinimalMatrixExporter;

    vanrik::ExportType ExportType() const override { return vanrik::ExportType::MinimalPruefplan; }
    bool ShowInspectionCheckboxColumns() const override { return true; }
    bool ShowSensorNumbering() const override { return true; }
    bool ShowSelectedSensorFieldForChosenSensor() const override { return true; }
};

} // namespace vanrik
